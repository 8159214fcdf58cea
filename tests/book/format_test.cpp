// The file format's moves and entries, as the book tools write them.
#include "book_fixture.h"

namespace {

// Encodes each legal move to the 16-bit file field and decodes it on the same board. The decoder
// needs the board because the field has no mark for castling: e1h1 may be a castling king or a
// rook's or queen's plain move. Comparing whole moves, not texts, also catches a lost move kind.
TEST(BookFormat, EveryLegalMoveSurvivesTheRoundTrip) {
  // Castling both ways for both sides, promotions with captures, en passant.
  const char* fens[] = {
      "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
      "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1",
      "1n2k3/P1P5/8/3pP3/8/8/5p1p/3K2N1 w - d6 0 1",
      "4k3/8/8/8/8/8/5p1p/3K2N1 b - - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
  };
  for (const char* fen : fens) {
    Board board = board_of(fen);
    MoveList legal;
    gen_legal(legal, board);
    // An empty move list would let the loop pass without testing anything.
    ASSERT_GT(legal.size, 0) << fen;
    for (int i = 0; i < legal.size; ++i) {
      const Move move = legal.move[i];
      const std::uint16_t field = book_move_from_engine(move);
      EXPECT_EQ(book_move_to_engine(field, board), move) << fen << " " << text_of(move);
    }
  }
}

// The field holds the target square in bits 0 to 5, the origin from bit 6 and the promotion piece
// from bit 12, with squares running from a1 = 0 to h8 = 63. Castling is written as the king going
// to its rook's square, so e1g1 becomes 4 * 64 + 7 = 263.
TEST(BookFormat, CastlingAndPromotionFields) {
  struct Case {
    const char* fen;
    const char* engine_text;
    const char* file_text;  // book_move_text of the file field
    unsigned field;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "e1h1", 4u << 6 | 7},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "e1a1", 4u << 6 | 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "e8h8", 60u << 6 | 63},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "e8a8", 60u << 6 | 56},
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", "a7a8q", 4u << 12 | 48u << 6 | 56},
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8n", "a7a8n", 1u << 12 | 48u << 6 | 56},
      {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1r", "a2a1r", 3u << 12 | 8u << 6 | 0},
      {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1b", "a2a1b", 2u << 12 | 8u << 6 | 0},
  };
  for (const Case& c : cases) {
    const Board board = board_of(c.fen);
    const Move move = move_parse(c.engine_text, board);
    const std::uint16_t field = book_move_from_engine(move);
    EXPECT_EQ(field, c.field) << c.engine_text;
    char text[MOVE_TEXT_SIZE];
    ASSERT_TRUE(book_move_text(field, text, sizeof text));
    EXPECT_STREQ(text, c.file_text);
  }
}

// Uses a different value for each byte, so a swapped byte or field shows up at once.
TEST(BookFormat, EntriesAreBigEndianAndWrittenSorted) {
  const BookEntry entry{0x0102030405060708, 0x1112, 0x2122, 0x3132, 0x4142};
  unsigned char bytes[BOOK_ENTRY_SIZE];
  book_entry_encode(entry, bytes);
  const unsigned char expected[BOOK_ENTRY_SIZE] = {1,    2,    3,    4,    5,    6,    7,    8,
                                                   0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42};
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 16),
            std::vector<unsigned char>(expected, expected + 16));
  const BookEntry back = book_entry_decode(bytes);
  EXPECT_EQ(back.key, entry.key);
  EXPECT_EQ(back.reserved_b, entry.reserved_b);

  // Sorted by unsigned key, then heavier moves first.
  std::vector<BookEntry> entries = {
      {0xF000000000000000, 1, 5, 0, 0}, {2, 7, 1, 0, 0}, {2, 8, 9, 0, 0}, {1, 3, 4, 0, 0}};
  std::string error;
  const std::string path = scratch_path("sorted.bin");
  ASSERT_TRUE(book_entries_write(path.c_str(), entries, error)) << error;
  std::vector<BookEntry> read;
  // Starts at -1 so that the 0 expected below must have come from the reader.
  long trailing = -1;
  ASSERT_TRUE(book_entries_read(path.c_str(), read, trailing, error)) << error;
  EXPECT_EQ(trailing, 0);
  ASSERT_EQ(read.size(), 4u);
  // Key 1 comes first, then key 2 with weight 9 before weight 1. The key 0xF000000000000000 comes
  // last; compared as signed it would be negative and lead the list.
  const std::uint16_t moves[] = {3, 8, 7, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(read[i].move, moves[i]) << i;
}

}  // namespace
