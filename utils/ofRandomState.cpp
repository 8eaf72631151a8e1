// Taking and putting back the C library's random state. glibc's rand() draws
// from random()'s table; setstate() swaps tables and, as it does, writes the
// table's type and read position into the table's first word, so the bytes
// of the table then hold all of the state. Touches that table alone.
#include "utils/ofRandomState.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A table to stand in while the sketch's table is copied; made once.
alignas(std::int32_t) char parking[128];
bool parked = false;

// The table in use, with its position written into it, left in use.
char* currentTable() {
    if (!parked) {
        // initstate switches to `parking`; switching straight back leaves the
        // sketch's table, and its position, as they were.
        char* table = initstate(1, parking, sizeof(parking));
        parked = true;
        setstate(table);
    }
    char* table = setstate(parking);
    setstate(table);
    return table;
}

// Bytes of a table from its first word: the type is the word modulo 5, and
// the types hold 0, 7, 15, 31 and 63 words past that word.
std::size_t tableBytes(const char* table) {
    std::int32_t head = 0;
    std::memcpy(&head, table, sizeof(head));
    static const std::size_t words[5] = {1, 7, 15, 31, 63};
    const std::int32_t type = head % 5;
    return (words[type < 0 ? 0 : type] + 1) * sizeof(std::int32_t);
}

}  // namespace

void ofGetRandomState(ofRandomState* state) {
    const char* table = currentTable();
    state->table = table;
    state->size = tableBytes(table);
    std::memcpy(state->words, table, state->size);
}

void ofSetRandomState(const ofRandomState& state) {
    if (state.size == 0) return;
    char* table = setstate(parking);
    // The sketch may have moved to a table of another size since; the copy
    // is put back only where it came from.
    if (table == state.table && tableBytes(table) == state.size) std::memcpy(table, state.words, state.size);
    setstate(table);
}
