#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The part of a book being made, numbered as the designer numbers its sections, then the
// last three steps of the book driver.
enum class BookPart {
    TitlePage = 3,
    Introduction = 4,
    GraphicScheme = 5,
    PersonsList = 6,
    Narrative = 7,
    Statistics = 8,
    Index = 9,
    AdditionalPages = 10,
    Finishing = 11,  // two-sided completion, blank leaves, document information
    Saving = 12,     // the pages written into the PDF file
    FileFinishing = 13, // the file finished and made durable: told thousandths done, not pages
};

// The thousandths BookPart::FileFinishing counts to.
constexpr int kFileFinishingSteps = 1000;

// Told when a part begins and after every page added: the part and the pages drawn so far
// (while the book is saved, the pages written).
// It may throw; the book then stops with that failure as the reason.
using BookProgressReport = std::function<void(BookPart part, int pages)>;

// Thrown when a book would have more pages than its limit allows.
class PageLimitReached : public std::exception {
public:
    explicit PageLimitReached(int limit) : Limit(limit) {}
    const char* what() const noexcept override { return "page limit reached"; }
    int Limit;
};

// Thrown when the document of a book can no longer keep its pages (a full disk): the reason.
class DocumentFailed : public std::exception {
public:
    explicit DocumentFailed(QString reason) : Reason(std::move(reason)) {}
    const char* what() const noexcept override { return "the document failed"; }
    QString Reason;
};

// What watches one book while it is drawn: its page budget, its progress report and a
// failure that a destructor kept because it may not throw.
struct BookRun {
    int PageLimit = 0;              // printed pages the book may have; 0 no limit (poster, previews)
    BookProgressReport Progress;    // may be empty
    BookPart Part = BookPart::TitlePage;
    std::exception_ptr KeptFailure; // the first one only

    // Throws PageLimitReached when a book of that many printed pages passes the limit.
    void CheckPages(int pages) const;
    // Begins a part and reports it.
    void Enter(BookPart part, int pages);
    void Report(int pages) const;
    void Keep(std::exception_ptr failure) noexcept;
    // Rethrows the kept failure, if any, and forgets it.
    void ThrowKept();
};
