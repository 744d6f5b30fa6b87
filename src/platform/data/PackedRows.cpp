/*
 * Stores rows compactly as bytes and reads single cells back as QVariants. Rows go into blocks of
 * kRowsPerBlock rows, and each block is one byte array with the offset where each of its rows
 * starts. A row is a null bitmask, one bit per column, then a tag byte and the bytes of each
 * non-null value in column order. Reading a cell walks from the mask over the earlier non-null
 * values. The shown operations only append rows.
 */
#include "platform/data/PackedRows.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>

#include <cstring>

namespace zelt::data {

namespace {

// The tag before each packed value.
enum Tag : quint8 { Int32, Int64, Double, Text, Date, LocalDateTime, Bool, Bytes, Other };

template <typename T> void put(QByteArray& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Values are copied byte for byte in host order; memcpy is used because a value can start at any
// offset.
template <typename T> T take(const char*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

// Lengths use seven bits per byte, low groups first, with the high bit set on every byte but the
// last: 300 is written as 0xAC 0x02, and any length below 128 takes one byte.
void putLength(QByteArray& out, quint64 n) {
    while (n >= 0x80) {
        out.append(char((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.append(char(n));
}

// Reads back what putLength wrote, stopping at the first byte without its high bit.
quint64 takeLength(const char*& p) {
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*p++);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

void putBytes(QByteArray& out, Tag tag, const QByteArray& bytes) {
    out.append(char(tag));
    putLength(out, quint64(bytes.size()));
    out.append(bytes);
}

void pack(QByteArray& out, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
        out.append(char(Int32));
        put(out, v.toInt());
        return;
    case QMetaType::LongLong:
        out.append(char(Int64));
        put(out, v.toLongLong());
        return;
    case QMetaType::Double:
        out.append(char(Double));
        put(out, v.toDouble());
        return;
    case QMetaType::QString:
        putBytes(out, Text, v.toString().toUtf8());
        return;
    case QMetaType::QDate:
        out.append(char(Date));
        // A date is kept as its Julian day, in eight bytes.
        put(out, v.toDate().toJulianDay());
        return;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Only a valid local date-time is packed as a day plus milliseconds; any other goes to
        // Qt's serialisation below, which keeps its time spec.
        if (dt.timeSpec() != Qt::LocalTime || !dt.isValid())
            break;
        out.append(char(LocalDateTime));
        put(out, dt.date().toJulianDay());
        put(out, qint32(dt.time().msecsSinceStartOfDay()));
        return;
    }
    case QMetaType::Bool:
        out.append(char(Bool));
        out.append(char(v.toBool()));
        return;
    case QMetaType::QByteArray:
        putBytes(out, Bytes, v.toByteArray());
        return;
    default:
        break;
    }
    // Any other value the driver hands over keeps its type through Qt's
    // own serialisation.
    QByteArray streamed;
    QDataStream s(&streamed, QIODevice::WriteOnly);
    s << v;
    putBytes(out, Other, streamed);
}

QVariant unpack(const char*& p) {
    switch (Tag(quint8(*p++))) {
    case Int32:
        return take<qint32>(p);
    case Int64:
        return take<qlonglong>(p);
    case Double:
        return take<double>(p);
    case Text: {
        const auto n = qsizetype(takeLength(p));
        p += n;
        return QString::fromUtf8(p - n, n);
    }
    case Date:
        return QDate::fromJulianDay(take<qint64>(p));
    case LocalDateTime: {
        const QDate d = QDate::fromJulianDay(take<qint64>(p));
        return QDateTime(d, QTime::fromMSecsSinceStartOfDay(take<qint32>(p)));
    }
    case Bool:
        return bool(*p++);
    case Bytes: {
        const auto n = qsizetype(takeLength(p));
        p += n;
        return QByteArray(p - n, n);
    }
    case Other: {
        const auto n = qsizetype(takeLength(p));
        p += n;
        QDataStream s(QByteArray::fromRawData(p - n, n));
        QVariant v;
        s >> v;
        return v;
    }
    }
    return {};
}

// Must step over exactly the bytes that unpack reads for each tag. The sizes follow the put calls
// in pack: 4 for an int, 8 for a 64-bit value, a double or a Julian day, and 12 for a day plus
// milliseconds.
void skip(const char*& p) {
    switch (Tag(quint8(*p++))) {
    case Int32:
        p += 4;
        return;
    case Int64:
    case Double:
    case Date:
        p += 8;
        return;
    case LocalDateTime:
        p += 12;
        return;
    case Bool:
        p += 1;
        return;
    case Text:
    case Bytes:
    case Other:
        p += takeLength(p);
        return;
    }
}

} // namespace

struct PackedRows::Block {
    QByteArray bytes;
    // Byte offset of each of the block's rows, indexed by row within the block.
    quint32 start[kRowsPerBlock];
};

PackedRows::PackedRows(int columns)
    : columns_(columns)
    , maskBytes_((columns + 7) / 8) {}

PackedRows::~PackedRows() = default;

void PackedRows::append(const QVariant* values) {
    // A new block starts at every multiple of kRowsPerBlock rows.
    if (size_ % kRowsPerBlock == 0) {
        if (!blocks_.empty())
            blocks_.back()->bytes.squeeze(); // a full block grows no more
        blocks_.push_back(std::make_unique<Block>());
    }
    Block& block = *blocks_.back();
    QByteArray& out = block.bytes;
    block.start[size_ % kRowsPerBlock] = quint32(out.size());
    const qsizetype mask = out.size();
    out.append(maskBytes_, '\0');
    for (int c = 0; c < columns_; ++c) {
        // A null sets bit c % 8 of mask byte c / 8 and writes no value; column 9 is bit 1 of the
        // second byte.
        if (values[c].isNull())
            out[mask + c / 8] = char(out[mask + c / 8] | (1 << (c % 8)));
        else
            pack(out, values[c]);
    }
    ++size_;
}

const char* PackedRows::rowStart(int row) const {
    const Block& block = *blocks_[size_t(row / kRowsPerBlock)];
    return block.bytes.constData() + block.start[row % kRowsPerBlock];
}

QVariant PackedRows::value(int row, int column) const {
    const char* mask = rowStart(row);
    const auto isNull = [mask](int c) { return (quint8(mask[c / 8]) >> (c % 8)) & 1; };
    if (isNull(column))
        return {};
    const char* p = mask + maskBytes_;
    // Earlier null columns hold no bytes, so only the non-null ones are skipped.
    for (int c = 0; c < column; ++c)
        if (!isNull(c))
            skip(p);
    return unpack(p);
}

void PackedRows::squeeze() {
    if (!blocks_.empty())
        blocks_.back()->bytes.squeeze();
}

qint64 PackedRows::bytesHeld() const {
    // An estimate: the object itself, the capacity of the block pointers, and each block with its
    // byte capacity, spare room included.
    qint64 total = qint64(sizeof *this) + qint64(blocks_.capacity() * sizeof(blocks_[0]));
    for (const auto& b : blocks_)
        total += qint64(sizeof(Block)) + b->bytes.capacity();
    return total;
}

} // namespace zelt::data
