// What tests/support/heapWraps.cpp calls for every heap call it forwards:
// defined by each binary that links it (counting, say). Declaration only.
#pragma once

void onHeapCall();
