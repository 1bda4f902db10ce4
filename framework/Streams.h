#pragma once

#include <cstdint>
#include <string>

namespace fw {

class TextInputStream {
public:
    explicit TextInputStream(std::string content) : content_(std::move(content)) {}
    // The next line without its end; a line ends at CR, LF or CR LF.
    std::string ReadLine();
    std::string ReadAll(); // the unread rest
    bool EndOfFile() const { return position_ >= content_.size(); }
    void Close() {}

private:
    std::string content_;
    std::size_t position_ = 0;
};

class TextOutputStream {
public:
    // atomic: written to a temporary file, renamed into place at Close.
    TextOutputStream(std::string path, bool atomic, bool append);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    void Write(const std::string& text);
    void WriteLine(const std::string& text); // text followed by Delimiter
    std::string Delimiter = "\n";
    bool Close(); // false when the file could not be written; later calls do nothing

private:
    std::string path_;
    bool atomic_;
    bool append_;
    bool closed_ = false;
    bool failed_ = false;
    int fd_ = -1; // written through when not atomic
    std::string buffer_;
};

class BinaryStream {
public:
    BinaryStream(std::string path, bool writable, bool atomic);
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    std::string Read(std::size_t count);
    void Write(const std::string& bytes);
    std::int64_t Length() const { return static_cast<std::int64_t>(data_.size()); }
    std::int64_t Position() const { return static_cast<std::int64_t>(position_); }
    void SetPosition(std::int64_t position);
    bool EndOfFile() const { return position_ >= data_.size(); }
    bool Close();

private:
    std::string path_;
    bool writable_;
    bool atomic_;
    bool dirty_ = false;
    bool closed_ = false;
    bool failed_ = false;
    std::string data_;
    std::size_t position_ = 0;
};

} // namespace fw
