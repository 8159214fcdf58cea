#include "board/keys.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "board/makemove.h"
#include "board_fixture.h"

namespace {

TEST(KeysTest, RandomTableIsTheBookStandard) {
  struct Case {
    int index;
    std::uint64_t value;
  };
  const Case cases[] = {
      {0, 0x9D39247E33776D41ULL},   {1, 0x2AF7398005AAA5C7ULL},   {2, 0x44DB015024623547ULL},
      {3, 0x9C15F73E62A76AE2ULL},   {64, 0x5355F900C2A82DC7ULL},  {767, 0xD20D8C88C8FFE65FULL},
      {768, 0x31D71DCE64B2C310ULL}, {769, 0xF165B587DF898190ULL}, {770, 0xA57E6339DD2CF3A0ULL},
      {771, 0x1EF6E6DBB1961EC9ULL}, {772, 0x70CC73D90BC26E24ULL}, {779, 0x67A34DAC4356550BULL},
      {780, 0xF8D626AAAF278509ULL},
  };
  for (const Case& c : cases) EXPECT_EQ(RANDOM64[c.index], c.value) << c.index;
}

// Each example is reached both from its FEN and by playing its moves from the
// start, so the incremental keys are checked as well as the full ones.
TEST(KeysTest, PublishedBookKeys) {
  test_board_startup();
  std::ifstream file(ZEMRAK_TEST_DATA "/book-key-examples.txt");
  ASSERT_TRUE(file) << "missing book-key-examples.txt";
  std::string line;
  int examples = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar1 = line.find('|'), bar2 = line.rfind('|');
    const std::string fen = line.substr(0, bar1 - 1);
    const std::string moves = line.substr(bar1 + 1, bar2 - bar1 - 1);
    const std::uint64_t key = std::stoull(line.substr(bar2 + 1), nullptr, 16);
    SCOPED_TRACE(fen);

    Board board = board_of(fen.c_str());
    EXPECT_EQ(board.hash, key);

    Board played = board_of(START_FEN);
    std::istringstream words(moves);
    std::string word;
    while (words >> word) {
      MoveList legal;
      gen_legal(legal, played);
      const Move move = parse(played, word.c_str());
      ASSERT_TRUE(list_contains(legal, move)) << word;
      UndoRecord record;
      play_move(played, move, record);
    }
    EXPECT_EQ(played.hash, key);
    EXPECT_EQ(played.hash, key_of_position(played));
    EXPECT_EQ(played.pawn_hash, board.pawn_hash);
    EXPECT_EQ(played.material_hash, board.material_hash);
    ++examples;
  }
  EXPECT_GT(examples, 0);
}

TEST(KeysTest, KeyParts) {
  test_board_startup();
  EXPECT_EQ(key_of_piece(WHITE_PAWN, sq("a2")), RANDOM64[64 + 8]);
  EXPECT_EQ(key_of_piece(BLACK_PAWN, sq("a2")), RANDOM64[8]);
  EXPECT_EQ(key_of_castling(15), RANDOM64[768] ^ RANDOM64[769] ^ RANDOM64[770] ^ RANDOM64[771]);
  EXPECT_EQ(key_of_castling(0), 0u);
  EXPECT_EQ(CASTLE_KEYS[15 ^ 12], RANDOM64[768] ^ RANDOM64[769]);
  EXPECT_EQ(key_of_en_passant(sq("c6")), RANDOM64[774]);
  EXPECT_EQ(key_of_side(BLACK), 0u);
  EXPECT_EQ(key_of_kind_count(2, 2), RANDOM64[32] ^ RANDOM64[33]);
  EXPECT_EQ(key_of_kind_count(2, 0), 0u);
}

// No board passes set-up without kings, so the empty board is keyed by hand.
TEST(KeysTest, EmptyBoardKeys) {
  test_board_startup();
  Board board;
  board_reset(board);
  std::memset(board.piece_list, 0, sizeof board.piece_list);
  std::memset(board.pawn_list, 0, sizeof board.pawn_list);
  std::memset(board.piece_list_len, 0, sizeof board.piece_list_len);
  std::memset(board.pawn_list_len, 0, sizeof board.pawn_list_len);
  std::memset(board.kind_count, 0, sizeof board.kind_count);
  board.side_to_move = BLACK;
  EXPECT_EQ(key_of_position(board), 0u);
  EXPECT_EQ(key_of_material(board), 0u);
  board.side_to_move = WHITE;
  EXPECT_EQ(key_of_position(board), RANDOM64[780]);
}

TEST(KeysTest, MaterialKeyFollowsCaptures) {
  Board board = board_of("4k3/8/8/8/8/2n5/8/1N1NK3 b - - 0 1");
  EXPECT_EQ(board.material_hash, key_of_kind_count(2, 2) ^ key_of_kind_count(3, 1) ^
                                     key_of_kind_count(10, 1) ^ key_of_kind_count(11, 1));
  UndoRecord record;
  const std::uint64_t before = board.material_hash;
  play_move(board, parse(board, "c3d1"), record);
  EXPECT_EQ(board.material_hash, before ^ RANDOM64[33]);
}

// Chess960 rights are keyed by their rook's square: corner rooks keep the
// book's entries, so the standard start has its book key in both modes; a
// right on another rook has a key of its own.
TEST(KeysTest, Chess960RightsByRookSquare) {
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  EXPECT_EQ(board_of(start, true).hash, 0x463B96181691FC9CULL);
  EXPECT_EQ(board_of("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1", true).hash,
            0x463B96181691FC9CULL);
  // White rooks a1 and b1 beside the king c1: the queen's-side right on either.
  const std::uint64_t none = board_of("4k3/8/8/8/8/8/8/RRK5 w - - 0 1", true).hash;
  const std::uint64_t outer = board_of("4k3/8/8/8/8/8/8/RRK5 w A - 0 1", true).hash;
  const std::uint64_t inner = board_of("4k3/8/8/8/8/8/8/RRK5 w B - 0 1", true).hash;
  EXPECT_EQ(outer ^ none, RANDOM64[RANDOM_CASTLE + 1]);
  EXPECT_NE(inner ^ none, outer ^ none);
  for (int i = 0; i < 4; ++i) EXPECT_NE(inner ^ none, RANDOM64[RANDOM_CASTLE + i]);
  EXPECT_EQ(inner ^ none, key_of_castle_right(1, sq("b1")));
}

}  // namespace
