#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>

#include <cstdint>
#include <vector>

namespace clipmara {

// A key combination taken for the whole X11 desktop (a passive key grab on the root window, on
// Qt's own connection): `activated` whichever program has the keyboard. The grab is made with
// every combination of the lock keys, so Caps Lock or Num Lock do not stop it.
class X11HotKey final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    enum class Status {
        grabbed,
        taken,  // another program holds the combination
        invalid,  // no such key here, or no modifier
        unsupported,  // not on X11
    };

    explicit X11HotKey(const QKeySequence& keys, QObject* parent = nullptr);
    ~X11HotKey() override;
    X11HotKey(const X11HotKey&) = delete;
    X11HotKey& operator=(const X11HotKey&) = delete;

    Status status() const { return state; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();

private:
    void ungrab();

    Status state = Status::unsupported;
    std::uint8_t keycode = 0;
    std::uint16_t modifiers = 0;
    std::vector<std::uint16_t> grabbedMasks;
};

}  // namespace clipmara
