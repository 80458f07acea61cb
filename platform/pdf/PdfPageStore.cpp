/*
 * Keeps each page's size and operations in a Slot, with m_loaded as the working set ranked by
 * LastUse stamps from m_clock. Enter adds a page and, past the limit, Evict encodes the least
 * recently used page's unwritten operations into PdfPageFile tickets and drops them. Load, Read
 * and Replay fetch those tickets back in order and put the operations still in memory after them.
 * A failed write or read marks the page Lost.
 */
#include "platform/pdf/PdfPageStore.h"

#include "platform/ScratchFile.h"
#include "platform/pdf/PdfOpCodec.h"
#include "platform/pdf/PdfPageFile.h"

#include <algorithm>
#include <iterator>

PdfPageStore::PdfPageStore(PdfOpCodec& codec, int workingSet)
    : m_codec(codec)
    , m_workingSet(size_t(qMax(1, workingSet)))
{
}

PdfPageStore::~PdfPageStore() = default;

int PdfPageStore::Count() const
{
    return int(m_slots.size());
}

PdfPageStore::Slot& PdfPageStore::At(int index) const
{
    // Slots are held by pointer so that their addresses, kept in m_loaded, survive pages being
    // inserted and erased around them.
    return *m_slots[size_t(index)];
}

QSizeF PdfPageStore::Size(int index) const
{
    return At(index).Size;
}

void PdfPageStore::SetSize(int index, const QSizeF& size)
{
    At(index).Size = size;
}

void PdfPageStore::Insert(int index, int count, const QSizeF& size)
{
    std::vector<std::unique_ptr<Slot>> blank;
    blank.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        blank.push_back(std::make_unique<Slot>());
        blank.back()->Size = size;
    }
    m_slots.insert(m_slots.begin() + index, std::make_move_iterator(blank.begin()),
                   std::make_move_iterator(blank.end()));
}

void PdfPageStore::Forget(Slot* slot)
{
    const auto it = std::find(m_loaded.begin(), m_loaded.end(), slot);
    if (it != m_loaded.end())
        m_loaded.erase(it);
}

void PdfPageStore::Erase(int first, int count)
{
    const auto from = m_slots.begin() + first;
    // The pointers in m_loaded go before their slots are destroyed; the erased pages' bytes stay
    // in the file.
    for (auto it = from; it != from + count; ++it)
        Forget(it->get());
    m_slots.erase(from, from + count);
}

void PdfPageStore::Enter(Slot& slot)
{
    slot.LastUse = ++m_clock;
    m_loaded.push_back(&slot);
    if (m_loaded.size() <= m_workingSet)
        return;
    // The page just entered has the newest stamp, so another page leaves: with 2 allowed and pages
    // stamped 1 and 2, entering a third evicts the one stamped 1.
    const auto oldest = std::min_element(m_loaded.begin(), m_loaded.end(),
                                         [](const Slot* a, const Slot* b) { return a->LastUse < b->LastUse; });
    Slot* leaving = *oldest;
    m_loaded.erase(oldest);
    Evict(*leaving);
}

void PdfPageStore::Evict(Slot& slot)
{
    // A whole list skips its first StoredOps operations, which are already written; a list holding
    // only later operations is written from 0. With nothing new, no ticket is added.
    const size_t first = slot.Whole ? slot.StoredOps : 0;
    if (!slot.Lost && first < slot.Ops->Ops.size() && !WriteExtent(slot, slot.Ops->Ops, first)) {
        slot.Lost = true;
        slot.Stored.clear();
    }
    slot.Ops.reset();
    slot.StoredOps = 0;
}

void PdfPageStore::Fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

bool PdfPageStore::OpenFile()
{
    auto file = std::make_unique<QFile>();
    QString error;
    if (!OpenScratchFile(QStringLiteral("the pages waiting"), *file, &m_fileName, &error)) {
        Fail(error);
        return false;
    }
    m_file = std::make_unique<PdfPageFile>(std::move(file), m_fileName);
    return true;
}

bool PdfPageStore::WriteExtent(Slot& slot, const std::vector<PdfOp>& ops, size_t first)
{
    // a store that failed once is not trusted again; the file refuses by itself what it is
    // given after it failed to write
    if (!m_error.isEmpty())
        return false;
    // The file is made at the first eviction that has something to write.
    if (!m_file && !OpenFile())
        return false;
    QByteArray bytes = m_file->Spare();
    m_codec.Encode(ops, first, bytes);
    // Keep may wait for a writing thread that is far behind; a write that fails later shows only
    // at Fetch or Error().
    slot.Stored.push_back(m_file->Keep(std::move(bytes)));
    return true;
}

bool PdfPageStore::ReadStored(const Slot& slot, std::vector<PdfOp>& ops)
{
    // m_file exists whenever a ticket does, since tickets come only from WriteExtent.
    for (const quint64 ticket : slot.Stored) {
        if (!m_file->Fetch(ticket, m_bytes))
            return false;
        if (!m_codec.Decode(m_bytes, ops)) {
            Fail(QStringLiteral("%1 holds pages that cannot be read").arg(m_fileName));
            return false;
        }
    }
    return true;
}

void PdfPageStore::Lose(Slot& slot)
{
    slot.Lost = true;
    slot.Stored.clear();
    if (slot.Ops) {
        Forget(&slot);
        slot.Ops.reset();
    }
}

void PdfPageStore::Append(int index, PdfOp op)
{
    Slot& slot = At(index);
    if (slot.Lost)
        return;
    if (slot.Ops) {
        slot.LastUse = ++m_clock;
        slot.Ops->Ops.push_back(std::move(op));
        return;
    }
    slot.Ops = std::make_shared<PdfOpList>();
    slot.Ops->Ops.push_back(std::move(op));
    // Stored operations are not read: a page that has any keeps only the new ones, and the list is
    // not whole.
    slot.Whole = slot.Stored.empty();
    slot.StoredOps = 0;
    Enter(slot);
}

const PdfOpList* PdfPageStore::Load(int index)
{
    Slot& slot = At(index);
    if (slot.Lost)
        return nullptr;
    if (slot.Ops && slot.Whole) {
        slot.LastUse = ++m_clock;
        return slot.Ops.get();
    }
    auto whole = std::make_shared<PdfOpList>();
    if (!ReadStored(slot, whole->Ops)) {
        Lose(slot);
        return nullptr;
    }
    // With 10 stored and 3 appended, the list holds 13 and StoredOps is 10, so an eviction writes
    // only the last 3 as a new ticket.
    const size_t stored = whole->Ops.size();
    const bool entered = slot.Ops != nullptr;
    if (entered) {
        std::move(slot.Ops->Ops.begin(), slot.Ops->Ops.end(), std::back_inserter(whole->Ops));
        slot.LastUse = ++m_clock;
    }
    slot.Ops = std::move(whole);
    slot.Whole = true;
    slot.StoredOps = stored;
    if (!entered)
        Enter(slot);
    return slot.Ops.get();
}

PdfPage PdfPageStore::Read(int index)
{
    Slot& slot = At(index);
    if (slot.Lost)
        return {slot.Size, nullptr};
    if (slot.Ops && slot.Whole)
        return {slot.Size, slot.Ops};
    auto whole = std::make_shared<PdfOpList>();
    if (!ReadStored(slot, whole->Ops)) {
        Lose(slot);
        return {slot.Size, nullptr};
    }
    // Copied, not moved: the slot keeps its own operations and the working set is untouched.
    if (slot.Ops)
        whole->Ops.insert(whole->Ops.end(), slot.Ops->Ops.begin(), slot.Ops->Ops.end());
    return {slot.Size, std::move(whole)};
}

bool PdfPageStore::Replay(int index, const std::function<void(const PdfOp&)>& draw)
{
    Slot& slot = At(index);
    if (slot.Lost)
        return false;
    if (!slot.Ops || !slot.Whole) {
        // Each ticket is decoded straight to draw without building a list; operations drawn before
        // a failure stay drawn.
        for (const quint64 ticket : slot.Stored) {
            if (!m_file->Fetch(ticket, m_bytes)) {
                Lose(slot);
                return false;
            }
            if (!m_codec.Replay(m_bytes, draw)) {
                Fail(QStringLiteral("%1 holds pages that cannot be read").arg(m_fileName));
                Lose(slot);
                return false;
            }
        }
    }
    if (slot.Ops) {
        for (const PdfOp& op : slot.Ops->Ops)
            draw(op);
    }
    return true;
}

std::shared_ptr<const PdfOpList> PdfPageStore::Take(int index)
{
    std::shared_ptr<const PdfOpList> content;
    // Loading may evict another page; the shared list outlives the slot erased below.
    if (Load(index))
        content = At(index).Ops;
    Erase(index, 1);
    return content;
}

QString PdfPageStore::Error() const
{
    // The file's Error() waits until every ticket handed in is written or lost.
    if (!m_error.isEmpty() || !m_file)
        return m_error;
    return m_file->Error();
}

std::exception_ptr PdfPageStore::Failure() const
{
    return m_file ? m_file->Failure() : nullptr;
}
