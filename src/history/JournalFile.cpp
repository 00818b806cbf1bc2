#include "history/JournalFile.h"
#include "history/FileAccess.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace clipmara {

namespace {

bool lockExclusively(int descriptor)
{
    struct flock whole { };
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = 0;
    while ((result = ::fcntl(descriptor, F_OFD_SETLK, &whole)) != 0 && errno == EINTR) { }
    return result == 0;
}

void putLittleEndian(char* into, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        into[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t littleEndian(const char* from)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(from[i])) << (8 * i);
    return value;
}

std::uint32_t checksum(const char* length, std::string_view payload)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(length), 4);
    // zlib takes lengths as uInt: a payload is far below its limit.
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size()));
    return static_cast<std::uint32_t>(crc);
}

bool writeAll(int descriptor, const char* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool readAt(int descriptor, char* into, std::size_t size, std::uint64_t offset)
{
    while (size > 0) {
        const ssize_t count = ::pread(descriptor, into, size, static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        into += count;
        size -= static_cast<std::size_t>(count);
        offset += static_cast<std::uint64_t>(count);
    }
    return true;
}

}  // namespace

JournalFile::JournalFile(int descriptor, std::filesystem::path file, bool locked, std::uint64_t end)
    : descriptor(descriptor),
      file(std::move(file)),
      locked(locked),
      end(end)
{ }

JournalFile::~JournalFile()
{
    ::close(descriptor);
}

std::shared_ptr<JournalFile> JournalFile::create(const std::filesystem::path& file, int& error)
{
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (descriptor < 0) {
        error = errno;
        return nullptr;
    }
    // Locked before anything is in it, so no reader takes it for an ended session's.
    if (!lockExclusively(descriptor)) {
        error = errno;
        ::close(descriptor);
        ::unlink(file.c_str());
        return nullptr;
    }
    if (!writeAll(descriptor, mark.data(), mark.size(), error) || ::fdatasync(descriptor) != 0) {
        if (error == 0)
            error = errno;
        ::close(descriptor);
        ::unlink(file.c_str());
        return nullptr;
    }
    // Records count as saved only once the journal's name is on disk too.
    FileAccess::syncDirectory(file.parent_path());
    return std::shared_ptr<JournalFile>(new JournalFile(descriptor, file, true, mark.size()));
}

std::shared_ptr<JournalFile> JournalFile::open(const std::filesystem::path& file, bool lock)
{
    // Non-blocking, so a pipe put in its place cannot stall the reader.
    const int descriptor =
        ::open(file.c_str(), (lock ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return nullptr;
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    const bool locked = lock && lockExclusively(descriptor);
    return std::shared_ptr<JournalFile>(
        new JournalFile(descriptor, file, locked, static_cast<std::uint64_t>(status.st_size)));
}

bool JournalFile::isLinked() const
{
    struct stat status { };
    return ::fstat(descriptor, &status) == 0 && status.st_nlink > 0;
}

std::string JournalFile::frameHeader(std::string_view payload)
{
    std::string header(8, '\0');
    putLittleEndian(header.data(), static_cast<std::uint32_t>(payload.size()));
    putLittleEndian(header.data() + 4, checksum(header.data(), payload));
    return header;
}

bool JournalFile::append(const std::vector<std::string>& payloads, int& error)
{
    error = 0;
    if (broken) {
        error = EIO;
        return false;
    }
    const std::uint64_t before = end;
    bool written = true;
    for (const std::string& payload : payloads) {
        const std::string header = frameHeader(payload);
        if (!writeAll(descriptor, header.data(), header.size(), error) ||
            !writeAll(descriptor, payload.data(), payload.size(), error)) {
            written = false;
            break;
        }
    }
    if (written && ::fdatasync(descriptor) != 0) {
        error = errno;
        written = false;
    }
    if (written) {
        struct stat status { };
        end = ::fstat(descriptor, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : end;
        return true;
    }
    // What made it to the file is taken back, so the next record follows a whole one.
    if (::ftruncate(descriptor, static_cast<off_t>(before)) != 0 || ::fdatasync(descriptor) != 0)
        broken = true;
    return false;
}

JournalFile::Ending JournalFile::read(const std::function<void(std::string_view payload)>& each) const
{
    struct stat status { };
    const std::uint64_t size = ::fstat(descriptor, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    Ending ending;
    const auto head = static_cast<std::size_t>(std::min<std::uint64_t>(size, mark.size()));
    std::string start(head, '\0');
    if (!readAt(descriptor, start.data(), head, 0) || !mark.starts_with(start)) {
        ending = {Ending::Kind::foreign, size};
        return ending;
    }
    if (head < mark.size()) {
        // Killed while it was being made.
        ending = {Ending::Kind::cut, size};
        return ending;
    }
    std::uint64_t offset = mark.size();
    std::string payload;
    while (offset < size) {
        char header[8];
        if (size - offset < sizeof header) {
            ending = {Ending::Kind::cut, size - offset};
            return ending;
        }
        if (!readAt(descriptor, header, sizeof header, offset)) {
            ending = {Ending::Kind::damaged, size - offset};
            return ending;
        }
        const std::uint32_t length = littleEndian(header);
        if (length > maximumRecord) {
            ending = {Ending::Kind::damaged, size - offset};
            return ending;
        }
        if (size - offset - sizeof header < length) {
            ending = {Ending::Kind::cut, size - offset};
            return ending;
        }
        payload.resize(length);
        if (!readAt(descriptor, payload.data(), length, offset + sizeof header) ||
            checksum(header, payload) != littleEndian(header + 4)) {
            ending = {Ending::Kind::damaged, size - offset};
            return ending;
        }
        each(payload);
        offset += sizeof header + length;
    }
    return ending;
}

void JournalFile::remove()
{
    ::unlink(file.c_str());
    removed = true;
}

}  // namespace clipmara
