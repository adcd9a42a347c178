#include "platform/display/PointerCapture.h"

#include <utility>

namespace platform {

PointerCapture::PointerCapture(PointerCapture&& other) noexcept : m_entry(std::exchange(other.m_entry, {})) {}

PointerCapture& PointerCapture::operator=(PointerCapture&& other) noexcept
{
    if (this != &other) {
        release();
        m_entry = std::exchange(other.m_entry, {});
    }
    return *this;
}

PointerCapture::~PointerCapture()
{
    release();
}

bool PointerCapture::active() const
{
    const auto entry = m_entry.lock();
    return entry && entry->live();
}

// The stage drops the entry at its next delivery: the handler may be running now.
void PointerCapture::release()
{
    if (const auto entry = m_entry.lock())
        entry->ended = true;
    m_entry.reset();
}

} // namespace platform
