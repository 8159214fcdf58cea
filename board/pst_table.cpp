/*
 * Defines the tables themselves, all zeros until they are filled in.
 */
#include "board/pst_table.h"

std::int16_t PST[12][64][2];
