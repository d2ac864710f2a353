#pragma once
// The main table of a working screen as the edit cycle sees it: a buffered handle with a current
// row. Values are the stored bytes of a field (Big5 text, the digits of a number, "T"/"F" for a
// logical, the text of a memo). Deleted rows are never seen. The screens adapt the engine's
// handle to it; tests may use a small in-memory version.
//
// A move fails when the row it leaves has buffered changes that cannot be written; a failed move
// leaves the pointer where it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

class MainTable {
public:
    virtual ~MainTable() = default;

    // No row to show.
    virtual bool isEmpty() const = 0;
    virtual Status goTop() = 0;
    virtual Status goBottom() = 0;
    // Moves n rows in the table's order; may leave the pointer past either end.
    virtual Status skip(int n) = 0;
    // Past the last row (also true on an empty table).
    virtual bool isEof() const = 0;
    // Before the first row.
    virtual bool isBof() const = 0;
    virtual uint32_t recno() const = 0;
    // The visible rows, and the place of the current row among them in the table's order (1 for
    // the first); the place is 0 when no written row is current (past the end, an appended row).
    virtual uint32_t count() const = 0;
    virtual uint32_t place() const = 0;
    // Makes the row with that record number current; NotFound when it is not there or deleted.
    virtual Status gotoRecno(uint32_t recno) = 0;

    // The current row's value of a field as the buffer holds it.
    virtual std::string get(std::string_view field) const = 0;
    // Puts a value into the buffer of the current row.
    virtual Status put(std::string_view field, std::string_view value) = 0;

    // Appends a blank row and makes it current; it stays in the buffer until written.
    virtual Status appendBlank() = 0;
    // Writes the buffered changes of the current row.
    virtual Status writeRow() = 0;
    // Throws away the buffered changes of the current row; an appended row is dropped and the
    // pointer left past the last row. The changes are gone even when placing the pointer fails.
    virtual Status revertRow() = 0;
    // Marks the current row deleted and writes every buffered change of the table.
    virtual Status deleteRow() = 0;
};

// A table operation's result for the user: true when it succeeded; otherwise its message is
// shown in a stop box and the result is false, so the screen stays where it was.
bool succeeded(const Status& s, ui::Dialogs& dialogs);

}  // namespace go::forms
