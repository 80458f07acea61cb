/*
 * Keeps one book's page budget, its progress calls and the first failure handed over by code that
 * may not throw, rethrowing that failure later.
 */
#include "renderer/BookRun.h"

#include <utility>

void BookRun::CheckPages(int pages) const
{
    if (PageLimit > 0 && pages > PageLimit)
        throw PageLimitReached(PageLimit);
}

void BookRun::Enter(BookPart part, int pages)
{
    Part = part;
    Report(pages);
}

void BookRun::Report(int pages) const
{
    if (Progress)
        Progress(Part, pages);
}

void BookRun::Keep(std::exception_ptr failure) noexcept
{
    // A later failure never replaces the first one kept.
    if (!KeptFailure)
        KeptFailure = std::move(failure);
}

void BookRun::ThrowKept()
{
    // The kept pointer is cleared before the rethrow, so a second call throws nothing.
    if (KeptFailure)
        std::rethrow_exception(std::exchange(KeptFailure, nullptr));
}
