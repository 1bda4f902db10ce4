#pragma once

// What goes on the wire of an HTTP/1.1 exchange; framework files only.

#include "framework/HTTPSocket.h"

#include <QByteArray>
#include <QUrl>

#include <cstddef>

namespace fw::internal {

// The request's bytes: the connection closes after the one reply.
QByteArray RequestBytes(const QUrl& target, bool post, const QByteArray& form);

// The reply read so far, taken in as its bytes come: the status line and headers, capped in
// size, then the body by its length, by its chunks, or up to the end of the connection, capped at
// maxBody.
class ReplyReader {
public:
    enum class State { More, Done, Broken, TooLarge };

    explicit ReplyReader(std::size_t maxBody) : maxBody_(maxBody) {}

    State Take(const QByteArray& bytes);
    // The connection has ended: what was read is the whole reply, or a broken one.
    State End() const;

    int Status() const { return status_; }
    const InternetHeaders& Headers() const { return headers_; }
    const QByteArray& Body() const { return body_; }
    // The first header of that name, its case ignored; empty without one.
    QByteArray Header(const char* name) const;

private:
    State ReadHead();
    bool ParseHead(const QByteArray& head);
    State Append(const QByteArray& bytes);
    State TakeBody(const QByteArray& bytes);
    State TakeChunks(const QByteArray& bytes);

    std::size_t maxBody_;
    QByteArray head_;
    bool headed_ = false;
    int status_ = 0;
    InternetHeaders headers_;
    bool chunked_ = false;
    qlonglong length_ = -1;
    QByteArray body_;
    QByteArray pending_;
    qlonglong chunkLeft_ = -1;
    bool afterChunk_ = false;
};

} // namespace fw::internal
