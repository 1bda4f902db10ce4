/*
 * Builds the bytes of an HTTP/1.1 request and parses the reply in whatever pieces the connection
 * delivers. Take gathers bytes in head_ until a blank line ends the headers; ReadHead then settles
 * how the body is delimited, and TakeBody passes later bytes to body_, through TakeChunks when the
 * reply is chunked. More asks for further bytes, while Done, Broken and TooLarge end the reading.
 * When the connection closes first, End judges whether what was read is whole.
 */
#include "framework/HTTPWireInternals.h"

#include <QList>

namespace fw::internal {
namespace {

// Far above the headers of any real reply: longer ones end the exchange.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// A chunk-size line is a few hex digits and perhaps an extension.
constexpr qsizetype kMaxChunkLine = 1024;

} // namespace

QByteArray RequestBytes(const QUrl& target, bool post, const QByteArray& form) {
    QByteArray path =
        target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // An address without a path still needs one in the request line: "?x=1" becomes "/?x=1".
    if (!path.startsWith('/'))
        path.prepend('/');
    QByteArray host = target.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 host without its brackets; they keep its colons apart from the port's:
    // "::1" with port 8080 becomes "[::1]:8080".
    if (host.contains(':'))
        host = '[' + host + ']';
    if (target.port() >= 0)
        host += ':' + QByteArray::number(target.port());
    QByteArray request = (post ? "POST " : "GET ") + path + " HTTP/1.1\r\nHost: " + host +
                         "\r\nConnection: close\r\n";
    if (post)
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   QByteArray::number(form.size()) + "\r\n";
    request += "\r\n";
    if (post)
        request += form;
    return request;
}

ReplyReader::State ReplyReader::Take(const QByteArray& bytes) {
    if (!headed_) {
        head_ += bytes;
        State state = ReadHead();
        // ReadHead answers More both while the headers are incomplete and once they are accepted;
        // headed_ tells the two apart.
        if (state != State::More || !headed_)
            return state;
        // Bytes after the blank line already belong to the body. They go on even when there are
        // none, so that a reply of length 0 is Done at once.
        const QByteArray rest = head_;
        head_.clear();
        return TakeBody(rest);
    }
    return TakeBody(bytes);
}

// chunked_ is cleared by the closing zero chunk, so here it means that chunk never came. A body
// with neither chunks nor a length is ended by the close itself.
ReplyReader::State ReplyReader::End() const {
    if (!headed_ || chunked_ || (length_ >= 0 && body_.size() < length_))
        return State::Broken;
    return State::Done;
}

QByteArray ReplyReader::Header(const char* name) const {
    for (const auto& [key, value] : headers_)
        if (QByteArray::fromStdString(key).compare(name, Qt::CaseInsensitive) == 0)
            return QByteArray::fromStdString(value);
    return {};
}

ReplyReader::State ReplyReader::ReadHead() {
    for (;;) {
        qsizetype end = head_.indexOf("\r\n\r\n");
        qsizetype after = end + 4;
        const qsizetype bare = head_.indexOf("\n\n");
        // Lines may end in a bare "\n" too; whichever blank line comes first ends the headers.
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            after = bare + 2;
        }
        if (end < 0)
            return head_.size() > kMaxHeaderBytes ? State::TooLarge : State::More;
        // Headers that arrive complete in one piece skip the check above, so the cap is applied
        // again.
        if (end > kMaxHeaderBytes)
            return State::TooLarge;
        if (!ParseHead(head_.left(end)))
            return State::Broken;
        head_.remove(0, after);
        // An interim reply (100 Continue) comes before the real one.
        if (status_ >= 200)
            break;
        // The interim headers must not mix with the real ones, which may already be waiting in
        // head_.
        headers_.clear();
    }
    headed_ = true;
    chunked_ = Header("Transfer-Encoding").toLower().contains("chunked");
    bool known = false;
    const qlonglong length = Header("Content-Length").trimmed().toLongLong(&known);
    // Chunks outrank a stated length; -1 stands for a length not known.
    length_ = chunked_ || !known || length < 0 ? -1 : length;
    // These statuses carry no body, though a 304 may state the length of the one it leaves out.
    if (status_ == 204 || status_ == 304)
        length_ = 0;
    // A stated length over the cap ends the reply before its body is taken in.
    if (length_ > static_cast<qlonglong>(maxBody_))
        return State::TooLarge;
    return State::More;
}

bool ReplyReader::ParseHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    bool number = false;
    status_ = status.size() >= 2 && status[0].startsWith("HTTP/") ? status[1].toInt(&number) : 0;
    if (!number || status_ < 100 || status_ > 999)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // A line that starts with a blank continues the value before it, joined by one space.
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t') && !headers_.empty()) {
            headers_.back().second += ' ' + line.trimmed().toStdString();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        headers_.emplace_back(line.left(colon).trimmed().toStdString(),
                              line.mid(colon + 1).trimmed().toStdString());
    }
    return true;
}

ReplyReader::State ReplyReader::Append(const QByteArray& bytes) {
    // Checked before adding, so body_ never passes the cap: with a cap of 10 and 8 bytes held, 3
    // more are refused whole.
    if (static_cast<std::size_t>(body_.size()) + static_cast<std::size_t>(bytes.size()) > maxBody_)
        return State::TooLarge;
    body_ += bytes;
    return State::More;
}

ReplyReader::State ReplyReader::TakeBody(const QByteArray& bytes) {
    if (chunked_)
        return TakeChunks(bytes);
    // Bytes past the stated length are dropped: with length 10 and 8 held, a piece of 5 gives 2.
    const QByteArray taken =
        length_ >= 0 ? bytes.left(static_cast<qsizetype>(length_ - body_.size())) : bytes;
    const State state = Append(taken);
    if (state == State::More && length_ >= 0 && body_.size() >= length_)
        return State::Done;
    return state;
}

// pending_ keeps what cannot be used yet, so a chunk or its size line may be split between calls.
// A negative chunkLeft_ means a line is due, and afterChunk_ that it must be the empty one closing
// a chunk. "5\r\nhello\r\n0\r\n" reads size 5, adds "hello", passes the empty line and ends at 0.
ReplyReader::State ReplyReader::TakeChunks(const QByteArray& bytes) {
    pending_ += bytes;
    for (;;) {
        if (chunkLeft_ < 0) { // a chunk-size line, or the line end after a chunk
            const qsizetype end = pending_.indexOf('\n');
            if (end < 0)
                return pending_.size() > kMaxChunkLine ? State::Broken : State::More;
            const QByteArray line = pending_.left(end).trimmed();
            pending_.remove(0, end + 1);
            if (afterChunk_) {
                afterChunk_ = false;
                if (!line.isEmpty())
                    return State::Broken;
                continue;
            }
            bool hex = false;
            // The size is hexadecimal and an extension after ";" is ignored: "1A;x=y" gives 26.
            chunkLeft_ = line.split(';').first().trimmed().toLongLong(&hex, 16);
            if (!hex || chunkLeft_ < 0)
                return State::Broken;
            if (chunkLeft_ == 0) {
                chunked_ = false; // the trailers that may follow are not read
                return State::Done;
            }
        }
        if (pending_.isEmpty())
            return State::More;
        // Takes what has come of the chunk: of 5 bytes due, "hel" leaves 2 for the next call.
        const QByteArray piece = pending_.left(static_cast<qsizetype>(chunkLeft_));
        pending_.remove(0, piece.size());
        chunkLeft_ -= piece.size();
        if (Append(piece) == State::TooLarge)
            return State::TooLarge;
        if (chunkLeft_ == 0) {
            chunkLeft_ = -1;
            afterChunk_ = true;
        }
    }
}

} // namespace fw::internal
