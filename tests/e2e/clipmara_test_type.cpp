// A small window with one line edit, for typing into while Clipmara shows its panel. Every change
// of the text is written whole to the file given, so a test can see which keys arrived.
//
//   clipmara-test-type FILE
//
// It prints "ready" once its window is shown.
#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const QString path = arguments[1];
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("clipmara-typing"));
    edit.setMinimumWidth(400);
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
