#pragma once

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <vector>

namespace zelt::data {

// Rows of values kept packed: a row is a null mask followed by its non-null
// values, each a type tag and its bytes (texts as UTF-8), so that a large
// result takes about the bytes of its values rather than a variant per field.
// Rows are only appended; a value is unpacked when it is asked for.
class PackedRows {
public:
    explicit PackedRows(int columns);
    ~PackedRows();
    PackedRows(const PackedRows&) = delete;
    PackedRows& operator=(const PackedRows&) = delete;

    int columns() const { return columns_; }
    int size() const { return size_; }
    // Appends one row of columns() values.
    void append(const QVariant* values);
    QVariant value(int row, int column) const;
    // Gives back the room kept for rows to come: no more will come.
    void squeeze();
    // The memory the rows take.
    qint64 bytesHeld() const;

private:
    struct Block;
    static constexpr int kRowsPerBlock = 256;

    const char* rowStart(int row) const;

    int columns_;
    int maskBytes_;
    int size_ = 0;
    std::vector<std::unique_ptr<Block>> blocks_;
};

} // namespace zelt::data
