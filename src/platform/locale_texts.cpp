/*
 * Builds the month names and AM/PM marks from a QLocale and keeps them in one shared slot. The
 * first read fills the slot from the system locale, while setting or resetting replaces its
 * content at once. Each build takes a new revision number, which is also kept in an atomic so that
 * it can be read without the mutex.
 */
#include "platform/locale_texts.hpp"

#include "platform/code_page.hpp"

#include <atomic>
#include <mutex>
#include <optional>

namespace platform {

namespace {

std::mutex Guard;
std::optional<LocaleDateTexts> Current;
// Starts at 1, which leaves 0 to mean that nothing was built yet. TextsOf advances it without a
// lock of its own, so its callers hold Guard.
std::uint32_t NextRevision = 1;
std::atomic<std::uint32_t> CurrentRevision{0};

// Current := Texts, under the lock.
void Replace(LocaleDateTexts Texts)
{
    Current = std::move(Texts);
    // Stored after Current is filled, so the number is not announced ahead of its texts.
    CurrentRevision.store(Current->Revision, std::memory_order_release);
}

LocaleDateTexts TextsOf(const QLocale& locale)
{
    LocaleDateTexts texts;
    for (int m = 1; m <= 12; ++m) {
        texts.LongMonthNames[static_cast<std::size_t>(m - 1)] =
            FromUnicode(locale.monthName(m, QLocale::LongFormat));
        texts.ShortMonthNames[static_cast<std::size_t>(m - 1)] =
            FromUnicode(locale.monthName(m, QLocale::ShortFormat));
    }
    texts.AmDesignator = FromUnicode(locale.amText());
    texts.PmDesignator = FromUnicode(locale.pmText());
    texts.Revision = NextRevision++;
    return texts;
}

} // namespace

const LocaleDateTexts& CurrentLocaleDateTexts()
{
    std::lock_guard lock(Guard);
    if (!Current) Replace(TextsOf(QLocale::system()));
    return *Current;
}

std::uint32_t CurrentLocaleDateTextsRevision()
{
    return CurrentRevision.load(std::memory_order_acquire);
}

void SetLocaleDateTexts(const QLocale& locale)
{
    std::lock_guard lock(Guard);
    Replace(TextsOf(locale));
}

void ResetLocaleDateTexts()
{
    std::lock_guard lock(Guard);
    Replace(TextsOf(QLocale::system()));
}

} // namespace platform
