#pragma once

#include "platform/pdf/PdfOps.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class PdfOpCodec;
class PdfPageFile;

// One page: its size in points and the operations drawn on it, in order.
struct PdfPage {
    QSizeF Size;
    std::shared_ptr<const PdfOpList> Content;
};

// The pages of one document, in bounded memory however many there are: only a working set of
// the pages used last holds its operations in memory; the others are kept as bytes (PdfOpCodec)
// in an unnamed file of the scratch folder (ScratchFile.h), packed and written there by a thread
// of its own (PdfPageFile), made when the working set first overflows. Adding, inserting and
// deleting pages never touch the file. Drawing on a page whose
// operations are in the file does not read them: the new ones are kept apart and written after
// them when the page leaves the working set.
//
// When the file cannot be made or written, the pages that were to go there are lost (their
// operations read as null) and Error() says why; the store then writes nothing more.
class PdfPageStore {
public:
    // Pages whose operations stay in memory, the last used; a page read whole stays valid
    // until this many other pages have been loaded after it.
    static constexpr int kWorkingSet = 32;

    // The codec outlives the store; workingSet pages (at least 1) stay in memory.
    explicit PdfPageStore(PdfOpCodec& codec, int workingSet = kWorkingSet);
    ~PdfPageStore();
    PdfPageStore(const PdfPageStore&) = delete;
    PdfPageStore& operator=(const PdfPageStore&) = delete;

    // Page indexes run from 0; an index out of range is the caller's error.
    int Count() const;
    QSizeF Size(int index) const;
    void SetSize(int index, const QSizeF& size);
    // Inserts count blank pages of one size before index (Count() appends).
    void Insert(int index, int count, const QSizeF& size);
    void Erase(int first, int count);
    // Appends an operation to a page.
    void Append(int index, PdfOp op);
    // A page's operations, loaded into the working set; null when they were lost.
    const PdfOpList* Load(int index);
    // A page as it is now, the working set left as it was; a null Content when its operations
    // were lost.
    PdfPage Read(int index);
    // Hands a page's operations to draw one at a time, the working set left as it was: those
    // read from the file live only during their call (PdfOpCodec::Replay). False when the
    // page's operations were lost.
    bool Replay(int index, const std::function<void(const PdfOp&)>& draw);
    // Takes a page out of the store with all its operations; null when they were lost.
    std::shared_ptr<const PdfOpList> Take(int index);

    // Why pages were lost, once the pages that left the working set are written; empty while
    // none was.
    QString Error() const;
    // What the file's writing thread caught (PdfPageFile::Failure), to be thrown where it can be
    // handled; null when nothing was caught.
    std::exception_ptr Failure() const;

private:
    struct Slot {
        QSizeF Size;
        std::vector<quint64> Stored;     // the operations in the file, in order, by their tickets
        std::shared_ptr<PdfOpList> Ops;  // in the working set; null outside it
        bool Whole = true;               // Ops holds the stored operations too, else only later ones
        size_t StoredOps = 0;            // of a whole Ops, the first ones already in the file
        bool Lost = false;
        quint64 LastUse = 0;
    };

    Slot& At(int index) const;
    void Enter(Slot& slot);
    void Evict(Slot& slot);
    bool ReadStored(const Slot& slot, std::vector<PdfOp>& ops);
    bool OpenFile();
    bool WriteExtent(Slot& slot, const std::vector<PdfOp>& ops, size_t first);
    void Fail(const QString& reason);
    void Lose(Slot& slot);
    void Forget(Slot* slot);

    PdfOpCodec& m_codec;
    size_t m_workingSet;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<Slot*> m_loaded; // the working set
    quint64 m_clock = 0;
    std::unique_ptr<PdfPageFile> m_file;
    QString m_fileName; // what messages call the file, which has no name
    QByteArray m_bytes; // a page's operations read back, reused for every read
    QString m_error;
};
