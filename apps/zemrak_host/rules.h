// The host's own chess rules: enough to refuse illegal input, write the game
// in standard notation and see when it ends. Independent of the engine, as a
// third-party host's would be.
#pragma once

#include <string>
#include <vector>

struct HostMove {
  int from = 0, to = 0;  // 0 = a1 .. 63 = h8
  char promotion = 0;    // 'q', 'r', 'b', 'n' or 0
  bool operator==(const HostMove&) const = default;
};

struct HostPosition {
  char squares[64];  // FEN letters, '.' for empty; index rank * 8 + file
  bool white_to_move = true;
  int castling = 0;  // 1 K, 2 Q, 4 k, 8 q
  int en_passant = -1;
  int halfmove_clock = 0;
  int fullmove_number = 1;
};

enum class GameState { ONGOING, CHECKMATE, STALEMATE, FIFTY_MOVES, REPETITION, MATERIAL };

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// False (and pos untouched) for text that is not a FEN of a playable
// position: one king each, no pawn on the back ranks, the side not to move
// not in check.
bool position_from_fen(HostPosition& pos, const std::string& fen);
std::string position_to_fen(const HostPosition& pos);

std::vector<HostMove> legal_moves(const HostPosition& pos);
// The moves of the side to move by how its men move, before the test that
// its king is not left in check (castling is tested in full).
std::vector<HostMove> pseudo_legal_moves(const HostPosition& pos);
bool in_check(const HostPosition& pos);
void play_move(HostPosition& pos, const HostMove& move);

// Coordinate text ("e2e4", "e7e8q") to a legal move; false when the text is
// not a move or the move is not legal here.
bool parse_move(const HostPosition& pos, const std::string& text, HostMove& move);
std::string move_text(const HostMove& move);
// Standard algebraic notation of a legal move ("Nf3", "exd5", "O-O", "e8=Q#").
std::string move_san(const HostPosition& pos, const HostMove& move);

// The key of a position for repetitions: the FEN without its two counters.
std::string repetition_key(const HostPosition& pos);

// history holds the repetition keys of the earlier positions of the game.
GameState game_state(const HostPosition& pos, const std::vector<std::string>& history);

long perft(const HostPosition& pos, int depth);
