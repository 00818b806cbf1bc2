#include "platform/desktops/gnome/GnomeCustomShortcut.h"

#include "platform/desktops/KeyNotation.h"

#include <QProcess>
#include <QStandardPaths>

namespace clipmara::GnomeCustomShortcut {

namespace {

const QString schema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString entrySchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
const QString listKey = QStringLiteral("custom-keybindings");
constexpr int runBound = 5000;  // ms

// Runs the tool to its end and gives its trimmed output, blocking the calling thread meanwhile. A
// missing tool, a timeout, a crash and a non-zero exit code all give nothing, while a successful
// "set" gives a present, possibly empty, string; callers test for presence, not for text.
std::optional<QString> gsettings(const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(runBound) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        // Collects the killed process, so that the QProcess is not destroyed while it still runs.
        process.waitForFinished(runBound);
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The entry schema has no fixed place, so gsettings needs the path after a colon to know which
// entry is meant.
QString entrySchemaAt(const QString& path)
{
    return entrySchema + QLatin1Char(':') + path;
}

// The string a gsettings value holds ('text' with escapes); empty for anything else.
std::optional<QString> parseString(QString value)
{
    value = value.trimmed();
    if (value.size() < 2 || value.front() != value.back() ||
        (value.front() != QLatin1Char('\'') && value.front() != QLatin1Char('"')))
        return std::nullopt;
    QString text;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 2 < value.size())
            ++i;
        text += value[i];
    }
    return text;
}

// The inverse of parseList: two paths become ['/a/', '/b/']. An empty list is written with its
// type, since bare brackets do not tell what they would hold.
QString listText(const QStringList& paths)
{
    if (paths.isEmpty())
        return QStringLiteral("@as []");
    QStringList quoted;
    for (const QString& path : paths)
        quoted << variantString(path);
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The words of a command line as command() writes them: single-quoted, a quote inside as '\''.
std::optional<QStringList> quotedWords(const QString& line)
{
    QStringList words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        QString word;
        while (i < line.size() && line[i] != QLatin1Char(' ')) {
            if (line[i] == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line[i + 1];
                i += 2;
            } else if (line[i] == QLatin1Char('\'')) {
                const qsizetype end = line.indexOf(QLatin1Char('\''), i + 1);
                if (end < 0)
                    return std::nullopt;
                word += line.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                word += line[i++];
            }
        }
        words << word;
    }
    return words;
}

std::optional<QStringList> currentList()
{
    const std::optional<QString> value = gsettings({QStringLiteral("get"), schema, listKey});
    return value ? parseList(*value) : std::nullopt;
}

}  // namespace

QString accelerator(const QKeySequence& keys)
{
    const KeyNotation::Parts parts = KeyNotation::of(keys, {"<Control>", "<Alt>", "<Shift>", "<Super>"});
    // A single letter is lowered, while a longer name such as F5 stays as Qt writes it.
    return parts.key.isEmpty() ? QString() : parts.modifiers.join(QString()) + parts.keysym();
}

QString variantString(const QString& text)
{
    QString escaped = text;
    // Backslashes go first; done second, this would double the ones just put before the quotes.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

std::optional<QStringList> parseList(const QString& value)
{
    QString text = value.trimmed();
    if (text.startsWith(QStringLiteral("@as ")))
        text = text.mid(4).trimmed();
    if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return std::nullopt;
    QStringList paths;
    const QString inner = text.mid(1, text.size() - 2).trimmed();
    // An empty list is a valid answer, distinct from the nothing returned for unreadable text.
    if (inner.isEmpty())
        return paths;
    // Paths hold no quotes or commas, so a plain split is exact.
    for (const QString& item : inner.split(QLatin1Char(','))) {
        const std::optional<QString> path = parseString(item);
        if (!path)
            return std::nullopt;
        paths << *path;
    }
    return paths;
}

QString command(const QString& program, const QStringList& arguments)
{
    // Shell quoting: inside single quotes nothing is special but the quote itself.
    const auto quote = [](QString word) {
        // Closes the quoted part, adds an escaped quote and opens a new part: it's becomes
        // 'it'\''s'.
        word.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        return QLatin1Char('\'') + word + QLatin1Char('\'');
    };
    QStringList words{quote(program)};
    for (const QString& argument : arguments)
        words << quote(argument);
    return words.join(QLatin1Char(' '));
}

bool isOurCommand(const QString& commandLine)
{
    const std::optional<QStringList> words = quotedWords(commandLine);
    return words && words->size() == 2 && words->at(1) == QStringLiteral("--history") &&
        command(words->at(0), {QStringLiteral("--history")}) == commandLine;
}

Outcome install(const QKeySequence& keys, const QString& commandLine)
{
    const QString binding = accelerator(keys);
    const std::optional<QStringList> paths = currentList();
    if (binding.isEmpty() || !paths)
        return Outcome::failed;
    const QString ours = QString::fromLatin1(entryPath);
    if (paths->contains(ours)) {
        // Written by an earlier Clipmara for a program that has moved or gone since: it follows
        // this one. One the user renamed or gave a command of their own stays as it is.
        const QString where = entrySchemaAt(ours);
        const std::optional<QString> named = gsettings({QStringLiteral("get"), where, QStringLiteral("name")});
        const std::optional<QString> runs = gsettings({QStringLiteral("get"), where, QStringLiteral("command")});
        const std::optional<QString> running = runs ? parseString(*runs) : std::nullopt;
        if (!named || parseString(*named) != QString::fromLatin1(name) || !running || *running == commandLine ||
            !isOurCommand(*running))
            return Outcome::kept;
        return gsettings({QStringLiteral("set"), where, QStringLiteral("command"), variantString(commandLine)})
            ? Outcome::added
            : Outcome::failed;
    }
    for (const QString& path : *paths) {
        const std::optional<QString> theirs =
            gsettings({QStringLiteral("get"), entrySchemaAt(path), QStringLiteral("binding")});
        if (theirs && parseString(*theirs).value_or(QString()).compare(binding, Qt::CaseInsensitive) == 0)
            return Outcome::taken;
    }
    const QString where = entrySchemaAt(ours);
    const bool written =
        gsettings({QStringLiteral("set"), where, QStringLiteral("name"), variantString(QString::fromLatin1(name))}) &&
        gsettings({QStringLiteral("set"), where, QStringLiteral("command"), variantString(commandLine)}) &&
        gsettings({QStringLiteral("set"), where, QStringLiteral("binding"), variantString(binding)}) &&
        gsettings({QStringLiteral("set"), schema, listKey, listText(*paths + QStringList{ours})});
    return written ? Outcome::added : Outcome::failed;
}

Outcome remove()
{
    const std::optional<QStringList> paths = currentList();
    if (!paths)
        return Outcome::failed;
    const QString ours = QString::fromLatin1(entryPath);
    if (!paths->contains(ours))
        return Outcome::absent;
    QStringList kept = *paths;
    kept.removeAll(ours);
    const bool done = gsettings({QStringLiteral("set"), schema, listKey, listText(kept)}) &&
        gsettings({QStringLiteral("reset-recursively"), entrySchemaAt(ours)});
    return done ? Outcome::removed : Outcome::failed;
}

}  // namespace clipmara::GnomeCustomShortcut
