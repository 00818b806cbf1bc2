// Offers a copy on the CLIPBOARD selection the way desktop programs do, with any set of flavours,
// and serves it until another program takes the clipboard or the time runs out.
//
//   clipmara-test-copy [--text T] [--html H] [--html-utf16] [--secret] [--image] [--files URI]
//                      [--delay-ms N] [--seconds N] [--wm-class INSTANCE CLASS]
//
// --files offers a file manager's copy (x-special/gnome-copied-files, text/uri-list); --delay-ms
// answers each request that late, as a busy program does. --wm-class shows a window with that
// WM_CLASS, as a program does whose clipboard window (Qt's carries no WM_CLASS) belongs to it.
//
// It prints "ready" on standard output once it owns the clipboard, and "served <type>" each time a
// program reads a flavour, so tests can wait until the copy was really read.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

class ReportingMimeData final : public QMimeData {
public:
    unsigned long delay = 0;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override
    {
        QThread::msleep(delay);
        std::cout << "served " << type.toStdString() << std::endl;
        return QMimeData::retrieveData(type, preferred);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Qt names its windows' WM_CLASS from these, read as the application starts.
    for (int i = 1; i + 2 < argc; ++i)
        if (std::string_view(argv[i]) == "--wm-class") {
            ::setenv("RESOURCE_NAME", argv[i + 1], 1);
            QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[i + 2]));
        }
    QApplication application(argc, argv);
    QWidget window;
    auto* mime = new ReportingMimeData;
    int seconds = 30;
    const QStringList arguments = QCoreApplication::arguments();
    bool htmlAsUtf16 = arguments.contains(QStringLiteral("--html-utf16"));
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString next = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (argument == QLatin1String("--text")) {
            mime->setText(next);
            ++i;
        } else if (argument == QLatin1String("--html")) {
            QByteArray bytes;
            if (htmlAsUtf16) {
                bytes = QByteArray("\xFF\xFE", 2);
                for (const QChar c : next) {
                    bytes.append(static_cast<char>(c.unicode() & 0xff));
                    bytes.append(static_cast<char>(c.unicode() >> 8));
                }
            } else {
                bytes = next.toUtf8();
            }
            mime->setData(QStringLiteral("text/html"), bytes);
            ++i;
        } else if (argument == QLatin1String("--secret")) {
            mime->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        } else if (argument == QLatin1String("--image")) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            mime->setImageData(image);
        } else if (argument == QLatin1String("--files")) {
            mime->setUrls({QUrl(next)});
            mime->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + next.toUtf8());
            ++i;
        } else if (argument == QLatin1String("--delay-ms")) {
            mime->delay = next.toULong();
            ++i;
        } else if (argument == QLatin1String("--wm-class")) {
            window.setWindowTitle(QStringLiteral("copy helper"));
            window.resize(200, 100);
            window.show();
            i += 2;
        } else if (argument == QLatin1String("--seconds")) {
            seconds = next.toInt();
            ++i;
        }
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setMimeData(mime);
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard] {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    std::cout << "ready" << std::endl;
    return QApplication::exec();
}
