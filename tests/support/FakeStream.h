#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

// A reply body that a test writes while the request runs (FakeReply::stream): the server sends it with
// chunked transfer and no length, each piece as soon as it is written. Shared between the test and
// the server's thread.
class FakeStream
{
public:
    // Empty pieces are dropped: they would end the chunked body.
    void write(const QByteArray& piece);
    // The body is complete after the pieces written so far.
    void end();
    // The connection drops, without the pieces not yet sent.
    void cut();

    // The server's side: waits for the next piece; the empty array once the body has ended, none when
    // it was cut.
    std::optional<QByteArray> take();

private:
    enum class State { Open, Ended, Cut };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    State m_state = State::Open;
};
