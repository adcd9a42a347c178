/*
 * A queue of body pieces under one mutex: write(), end() and cut() change it and wake take(),
 * which blocks the server's thread until a piece is there or the state has left Open.
 */
#include "support/FakeStream.h"

void FakeStream::write(const QByteArray& piece)
{
    if (piece.isEmpty())
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_state == State::Open)
            m_pieces.push_back(piece);
    }
    m_changed.notify_all();
}

void FakeStream::end()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_state == State::Open)
            m_state = State::Ended;
    }
    m_changed.notify_all();
}

void FakeStream::cut()
{
    {
        std::lock_guard lock(m_mutex);
        // A cut also overrides an earlier end.
        m_state = State::Cut;
        m_pieces.clear();
    }
    m_changed.notify_all();
}

std::optional<QByteArray> FakeStream::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pieces.empty() || m_state != State::Open; });
    // Queued pieces go first, so those written before end() are still delivered.
    if (!m_pieces.empty()) {
        QByteArray piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        return piece;
    }
    return m_state == State::Ended ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
}
