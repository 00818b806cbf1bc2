// A small window with one line edit, for typing into while Clipmara shows its panel. Every change
// of the text is written whole to the file given, so a test can see which keys arrived; every key
// press and every click the window receives is appended as a line to FILE.events ("key Esc",
// "key Ctrl+V", "click 1"), so a test can also see what never arrived.
//
//   clipmara-test-type FILE
//
// RESOURCE_NAME in the environment sets the window's WM_CLASS instance name (to pass for a terminal).
//
// It prints "ready" once its window is shown.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

#include <iostream>

namespace {

class Recorder final : public QObject {
public:
    Recorder(QObject* watched, QString path) : watched(watched), path(std::move(path)) { }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched && event->type() == QEvent::KeyPress)
            note("key " + QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()).toString());
        else if (object == watched && event->type() == QEvent::MouseButtonPress)
            note("click " + QString::number(static_cast<int>(static_cast<QMouseEvent*>(event)->button())));
        return false;
    }

private:
    void note(const QString& line) const
    {
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write((line + '\n').toUtf8());
    }

    QObject* watched;
    QString path;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const QString& path = arguments[1];
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("clipmara-typing"));
    edit.setMinimumWidth(400);
    Recorder recorder(&edit, path + QStringLiteral(".events"));
    application.installEventFilter(&recorder);
    QObject::connect(&edit, &QLineEdit::textChanged, [path](const QString& text) {
        QFile file(path + QStringLiteral(".part"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(text.toUtf8());
            file.close();
            QFile::remove(path);
            QFile::rename(path + QStringLiteral(".part"), path);
        }
    });
    edit.move(700, 40);
    edit.show();
    std::cout << "ready" << std::endl;
    return QApplication::exec();
}
