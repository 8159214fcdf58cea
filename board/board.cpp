#include "board/board.h"

#include <cstring>

#include "board/geometry.h"
#include "board/keys.h"
#include "board/pst_table.h"
#include "runtime/shims.h"

void board_reset(Board& board) {
  for (int& c : board.cells) c = CELL_EDGE;
  for (int s : SQUARE_FROM_64) board.cells[s] = CELL_EMPTY;
  board.castle_rights = 0;
  board.side_to_move = -1;
  board.en_passant = 0;
  board.halfmove_clock = 0;
}

void board_copy(Board& destination, const Board& source) {
  std::memcpy(&destination, &source, sizeof(Board));
}

namespace {

[[noreturn]] void illegal_position() { fatal_error("board_init_list(): illegal position\n"); }

void append(int* list, int& len, int* list_index, Square s) {
  list_index[s] = len;
  list[len++] = s;
}

}  // namespace

void board_init_list(Board& board) {
  for (int& i : board.list_index) i = -1;
  // Slots past the terminators stay 0 from here on, so whole boards compare.
  std::memset(board.piece_list, 0, sizeof board.piece_list);
  std::memset(board.pawn_list, 0, sizeof board.pawn_list);
  board.total_men = 0;
  for (int& k : board.kind_count) k = 0;
  for (int s : SQUARE_FROM_64)
    if (board.cells[s] != CELL_EMPTY && !piece_is_valid(board.cells[s])) illegal_position();

  for (Colour x = 0; x < 2; ++x) {
    int* pieces = board.piece_list[x];
    int n = 0;
    for (int s : SQUARE_FROM_64) {
      int code = board.cells[s];
      if (code == CELL_EMPTY || !(code & (x + 1)) || (code & PAWN_FLAGS)) continue;
      if (n == 16) illegal_position();
      append(pieces, n, board.list_index, s);
      ++board.total_men;
      ++board.kind_count[PIECE_TO_12[code]];
    }
    if (board.kind_count[10 + x] != 1) illegal_position();
    pieces[n] = 0;
    board.piece_list_len[x] = n;
    // Stable insertion sort by decreasing kind: king first, then Q, R, B, N.
    for (int i = 1; i < n; ++i) {
      int s = pieces[i];
      int order = PIECE_ORDER[board.cells[s]];
      int j = i;
      while (j > 0 && PIECE_ORDER[board.cells[pieces[j - 1]]] < order) {
        pieces[j] = pieces[j - 1];
        board.list_index[pieces[j]] = j;
        --j;
      }
      pieces[j] = s;
      board.list_index[s] = j;
    }

    for (int& bits : board.pawn_rank_bits[x]) bits = 0;
    int* pawns = board.pawn_list[x];
    int m = 0;
    for (int s : SQUARE_FROM_64) {
      if (board.cells[s] != PAWN_OF[x]) continue;
      if (m == 8 || SQUARE_IS_PROMOTE[s]) illegal_position();
      append(pawns, m, board.list_index, s);
      ++board.total_men;
      ++board.kind_count[x];
      board.pawn_rank_bits[x][file_of(s)] |= 1 << (relative_rank(s, x) - 4);
    }
    pawns[m] = 0;
    board.pawn_list_len[x] = m;
    if (n + m > 16) illegal_position();
  }

  board.last_capture_to = 0;
  board.pst_opening = board_opening_sum(board);
  board.pst_endgame = board_endgame_sum(board);
  if (board.halfmove_clock > HALFMOVE_CLOCK_MAX) board.halfmove_clock = HALFMOVE_CLOCK_MAX;
  if (board.halfmove_clock < 0) board.halfmove_clock = 0;
  for (int i = 0; i < board.halfmove_clock; ++i) board.key_history[i] = 0;
  board.key_count = board.halfmove_clock;
  board.hash = key_of_position(board);
  board.pawn_hash = key_of_pawns(board);
  board.material_hash = key_of_material(board);
  if (!board_last_move_legal(board)) illegal_position();
}

namespace {

int pst_sum(const Board& board, int stage) {
  int sum = 0;
  for (int x = 0; x < 2; ++x) {
    for (int i = 0; i < board.piece_list_len[x]; ++i) {
      Square s = board.piece_list[x][i];
      sum += PST[PIECE_TO_12[board.cells[s]]][SQUARE_TO_64[s]][stage];
    }
    for (int i = 0; i < board.pawn_list_len[x]; ++i) {
      Square s = board.pawn_list[x][i];
      sum += PST[PIECE_TO_12[board.cells[s]]][SQUARE_TO_64[s]][stage];
    }
  }
  return sum;
}

}  // namespace

int board_opening_sum(const Board& board) { return pst_sum(board, PST_OPENING); }
int board_endgame_sum(const Board& board) { return pst_sum(board, PST_ENDGAME); }

bool square_attacked_by(const Board& board, Square square, Colour colour) {
  const int pawn = PAWN_OF[colour];
  const Square s = square - PAWN_PUSH[colour];
  if (board.cells[s + 1] == pawn || board.cells[s - 1] == pawn) return true;
  for (const int* p = board.piece_list[colour]; *p; ++p) {
    const Square from = *p;
    const int d = square - from;
    if (!(board.cells[from] & delta_mask(d))) continue;
    const int step = delta_step(d);
    Square t = from + step;
    while (t != square && board.cells[t] == CELL_EMPTY) t += step;
    if (t == square) return true;
  }
  return false;
}

bool board_last_move_legal(const Board& board) {
  Colour moved = board.side_to_move ^ 1;
  return !square_attacked_by(board, board.piece_list[moved][0], board.side_to_move);
}

bool board_in_check(const Board& board) {
  Colour me = board.side_to_move;
  return square_attacked_by(board, board.piece_list[me][0], me ^ 1);
}

void board_history_make_room(Board& board) {
  constexpr int KEEP = KEY_HISTORY_SIZE / 2;
  std::memmove(board.key_history, board.key_history + board.key_count - KEEP,
               KEEP * sizeof(std::uint64_t));
  board.key_count = KEEP;
}
