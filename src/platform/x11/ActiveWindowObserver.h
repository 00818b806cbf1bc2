#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace clipmara {

// Tells when another window becomes the active one: on X11 the root window's _NET_ACTIVE_WINDOW
// changes (whatever application it belongs to); elsewhere, when one of our own windows takes the
// focus.
class ActiveWindowObserver final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit ActiveWindowObserver(QObject* parent = nullptr);
    ~ActiveWindowObserver() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();

private:
    std::uint32_t readActiveWindow() const;

    void* connection = nullptr;
    std::uint32_t root = 0;
    std::uint32_t activeAtom = 0;
    std::uint32_t activeWindow = 0;
};

}  // namespace clipmara
