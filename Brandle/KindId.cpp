/*
 * Hands out consecutive ids: fetch_add returns the value before the increment.
 */
#include "KindId.h"

#include <atomic>

int nextKindId() {
    static std::atomic<int> counter{1};
    return counter.fetch_add(1);
}
