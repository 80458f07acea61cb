#include "platform/pdf/PdfPageStore.h"

#include "platform/FileWrite.h"
#include "platform/ScratchFile.h"
#include "platform/pdf/PdfOpCodec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <iterator>

PdfPageStore::PdfPageStore(PdfOpCodec& codec, int workingSet)
    : m_codec(codec)
    , m_workingSet(size_t(qMax(1, workingSet)))
    , m_packing(std::make_unique<Packing>())
{
}

PdfPageStore::~PdfPageStore() = default;

int PdfPageStore::Count() const
{
    return int(m_slots.size());
}

PdfPageStore::Slot& PdfPageStore::At(int index) const
{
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
    const auto oldest = std::min_element(m_loaded.begin(), m_loaded.end(),
                                         [](const Slot* a, const Slot* b) { return a->LastUse < b->LastUse; });
    Slot* leaving = *oldest;
    m_loaded.erase(oldest);
    Evict(*leaving);
}

void PdfPageStore::Evict(Slot& slot)
{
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
    m_file = std::move(file);
    return true;
}

bool PdfPageStore::WriteExtent(Slot& slot, const std::vector<PdfOp>& ops, size_t first)
{
    if (!m_error.isEmpty())
        return false; // a store that failed once is not trusted again
    if (!m_file && !OpenFile())
        return false;
    m_bytes.resize(0);
    m_codec.Encode(ops, first, m_bytes);
    if (!Pack()) {
        Fail(QStringLiteral("%1: the pages could not be packed").arg(m_fileName));
        return false;
    }
    // unbuffered, and a full disk takes part of a write without an error and refuses the next
    errno = 0;
    qint64 written = m_file->seek(m_fileEnd) ? 0 : -1;
    while (written >= 0 && written < m_packed.size()) {
        const qint64 more = m_file->write(m_packed.constData() + written, m_packed.size() - written);
        written = more > 0 ? written + more : -1;
    }
    if (written < 0) {
        Fail(WriteFailureMessage(m_fileName, m_file->error(), m_file->errorString(), errno));
        return false;
    }
    slot.Stored.push_back({m_fileEnd, m_packed.size()});
    m_fileEnd += m_packed.size();
    return true;
}

// zlib's streams, made once: each made anew would take and give back a quarter megabyte for
// every page written or read.
struct PdfPageStore::Packing {
    z_stream Deflate{};
    z_stream Inflate{};
    bool DeflateReady = false;
    bool InflateReady = false;

    Packing()
    {
        DeflateReady = deflateInit(&Deflate, kPacking) == Z_OK;
        InflateReady = inflateInit(&Inflate) == Z_OK;
    }
    ~Packing()
    {
        if (DeflateReady)
            deflateEnd(&Deflate);
        if (InflateReady)
            inflateEnd(&Inflate);
    }
};

// Pages repeat their sizes, colours and places: packed, the file stays near the book's size.
// m_bytes into m_packed: their length, then zlib's stream. Both keep their storage.
bool PdfPageStore::Pack()
{
    z_stream& z = m_packing->Deflate;
    if (!m_packing->DeflateReady || deflateReset(&z) != Z_OK)
        return false;
    const quint32 length = quint32(m_bytes.size());
    const uLong bound = deflateBound(&z, uLong(length));
    m_packed.resize(qsizetype(sizeof(length) + bound));
    std::memcpy(m_packed.data(), &length, sizeof(length));
    z.next_in = reinterpret_cast<Bytef*>(m_bytes.data());
    z.avail_in = uInt(length);
    z.next_out = reinterpret_cast<Bytef*>(m_packed.data() + sizeof(length));
    z.avail_out = uInt(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        return false;
    m_packed.resize(qsizetype(sizeof(length) + z.total_out));
    return true;
}

// m_packed into m_bytes; false when they are not what Pack made.
bool PdfPageStore::Unpack()
{
    z_stream& z = m_packing->Inflate;
    quint32 length = 0;
    if (!m_packing->InflateReady || m_packed.size() < qsizetype(sizeof(length)) || inflateReset(&z) != Z_OK)
        return false;
    std::memcpy(&length, m_packed.constData(), sizeof(length));
    if (length > kMaxPageBytes)
        return false;
    m_bytes.resize(qsizetype(length));
    z.next_in = reinterpret_cast<Bytef*>(m_packed.data() + sizeof(length));
    z.avail_in = uInt(m_packed.size() - qsizetype(sizeof(length)));
    z.next_out = reinterpret_cast<Bytef*>(m_bytes.data());
    z.avail_out = uInt(length);
    return inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == length;
}

// The extent's bytes into m_bytes.
bool PdfPageStore::ReadExtent(const Extent& extent)
{
    m_packed.resize(extent.Length);
    if (m_file->seek(extent.Offset) && m_file->read(m_packed.data(), extent.Length) == extent.Length) {
        // bytes that do not unpack are refused by the codec as an empty page is
        if (!Unpack())
            m_bytes.resize(0);
        return true;
    }
    Fail(QStringLiteral("%1 could not be read back: %2").arg(m_fileName, m_file->errorString()));
    return false;
}

bool PdfPageStore::ReadStored(const Slot& slot, std::vector<PdfOp>& ops)
{
    for (const Extent& extent : slot.Stored) {
        if (!ReadExtent(extent))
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
        for (const Extent& extent : slot.Stored) {
            if (!ReadExtent(extent)) {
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
    if (Load(index))
        content = At(index).Ops;
    Erase(index, 1);
    return content;
}

QString PdfPageStore::Error() const
{
    return m_error;
}
