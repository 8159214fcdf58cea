// The engine's UCI options: one table of rows (type, default, bounds), and
// typed handles through which the code reads them.
#pragma once

#include <array>
#include <string_view>

enum class OptionType { SPIN, CHECK, STRING, COMBO, BUTTON };

// The words a combo offers, in the order announced; unused places are null.
using ComboWords = std::array<const char*, 4>;

struct OptionRow {
  const char* name;  // as sent to and received from the GUI
  OptionType type;
  const char* default_value;
  int min = 0;  // a spin's announced range, which its reads are held to
  int max = 0;
  ComboWords words{};
};

// The order is the order of the "uci" announcement.
inline constexpr OptionRow OPTION_TABLE[] = {
    {"Hash", OptionType::SPIN, "16", 4, 1024},
    {"Ponder", OptionType::CHECK, "false"},
    {"OwnBook", OptionType::CHECK, "true"},
    {"BookFile", OptionType::STRING, "book_small.bin"},
    {"NullMove Pruning", OptionType::COMBO, "Fail High", 0, 0, {"Always", "Fail High", "Never"}},
    {"NullMove Reduction", OptionType::SPIN, "3", 1, 3},
    {"Verification Search", OptionType::COMBO, "Endgame", 0, 0, {"Always", "Endgame", "Never"}},
    {"Verification Reduction", OptionType::SPIN, "5", 1, 6},
    {"History Pruning", OptionType::CHECK, "true"},
    {"History Threshold", OptionType::SPIN, "60", 0, 100},
    {"Futility Pruning", OptionType::CHECK, "false"},
    {"Futility Margin", OptionType::SPIN, "100", 0, 500},
    {"Delta Pruning", OptionType::CHECK, "false"},
    {"Delta Margin", OptionType::SPIN, "50", 0, 500},
    {"Quiescence Check Plies", OptionType::SPIN, "1", 0, 2},
    {"Material", OptionType::SPIN, "100", 0, 400},
    {"Piece Activity", OptionType::SPIN, "100", 0, 400},
    {"King Safety", OptionType::SPIN, "100", 0, 400},
    {"Pawn Structure", OptionType::SPIN, "100", 0, 400},
    {"Passed Pawns", OptionType::SPIN, "100", 0, 400},
    {"Threads", OptionType::SPIN, "1", 1, 64},
    {"MultiPV", OptionType::SPIN, "1", 1, 64},
    {"Clear Hash", OptionType::BUTTON, ""},
    {"Move Overhead", OptionType::SPIN, "0", 0, 5000},
    {"UCI_LimitStrength", OptionType::CHECK, "false"},
    {"UCI_Elo", OptionType::SPIN, "1500", 1000, 2600},
    {"UCI_Chess960", OptionType::CHECK, "false"},
    {"Modern Search", OptionType::CHECK, "false"},
};
inline constexpr int OPTION_COUNT = int(std::size(OPTION_TABLE));

// A handle names one row and says what its reads give.
template <OptionType TYPE>
struct OptionHandle {
  int index;
  constexpr const OptionRow& row() const { return OPTION_TABLE[index]; }
};
using SpinOption = OptionHandle<OptionType::SPIN>;
using CheckOption = OptionHandle<OptionType::CHECK>;
using StringOption = OptionHandle<OptionType::STRING>;
using ButtonOption = OptionHandle<OptionType::BUTTON>;
// A combo reads as the place of its word, as the enum E numbers them.
template <typename E>
struct ComboOption {
  int index;
  constexpr const OptionRow& row() const { return OPTION_TABLE[index]; }
};

namespace option_detail {
// The row of that name and type; anything else stops the compilation (a
// throw is no constant expression).
consteval int index_of(std::string_view name, OptionType type) {
  for (int i = 0; i < OPTION_COUNT; ++i)
    if (name == OPTION_TABLE[i].name) {
      if (OPTION_TABLE[i].type != type) throw "the option has another type";
      return i;
    }
  throw "no option of that name";
}
template <OptionType TYPE>
consteval OptionHandle<TYPE> handle(std::string_view name) {
  return {index_of(name, TYPE)};
}
template <typename E>
consteval ComboOption<E> combo(std::string_view name) {
  return {index_of(name, OptionType::COMBO)};
}
}  // namespace option_detail

enum class NullMoveMode { ALWAYS, FAIL_HIGH, NEVER };
enum class VerificationMode { ALWAYS, ENDGAME, NEVER };

namespace opt {
using option_detail::combo;
using option_detail::handle;
inline constexpr SpinOption HASH = handle<OptionType::SPIN>("Hash");
inline constexpr CheckOption PONDER = handle<OptionType::CHECK>("Ponder");
inline constexpr CheckOption OWN_BOOK = handle<OptionType::CHECK>("OwnBook");
inline constexpr StringOption BOOK_FILE = handle<OptionType::STRING>("BookFile");
inline constexpr ComboOption<NullMoveMode> NULL_MOVE_PRUNING =
    combo<NullMoveMode>("NullMove Pruning");
inline constexpr SpinOption NULL_MOVE_REDUCTION = handle<OptionType::SPIN>("NullMove Reduction");
inline constexpr ComboOption<VerificationMode> VERIFICATION_SEARCH =
    combo<VerificationMode>("Verification Search");
inline constexpr SpinOption VERIFICATION_REDUCTION =
    handle<OptionType::SPIN>("Verification Reduction");
inline constexpr CheckOption HISTORY_PRUNING = handle<OptionType::CHECK>("History Pruning");
inline constexpr SpinOption HISTORY_THRESHOLD = handle<OptionType::SPIN>("History Threshold");
inline constexpr CheckOption FUTILITY_PRUNING = handle<OptionType::CHECK>("Futility Pruning");
inline constexpr SpinOption FUTILITY_MARGIN = handle<OptionType::SPIN>("Futility Margin");
inline constexpr CheckOption DELTA_PRUNING = handle<OptionType::CHECK>("Delta Pruning");
inline constexpr SpinOption DELTA_MARGIN = handle<OptionType::SPIN>("Delta Margin");
inline constexpr SpinOption QS_CHECK_PLIES = handle<OptionType::SPIN>("Quiescence Check Plies");
inline constexpr SpinOption MATERIAL = handle<OptionType::SPIN>("Material");
inline constexpr SpinOption PIECE_ACTIVITY = handle<OptionType::SPIN>("Piece Activity");
inline constexpr SpinOption KING_SAFETY = handle<OptionType::SPIN>("King Safety");
inline constexpr SpinOption PAWN_STRUCTURE = handle<OptionType::SPIN>("Pawn Structure");
inline constexpr SpinOption PASSED_PAWNS = handle<OptionType::SPIN>("Passed Pawns");
inline constexpr SpinOption THREADS = handle<OptionType::SPIN>("Threads");
inline constexpr SpinOption MULTIPV = handle<OptionType::SPIN>("MultiPV");
inline constexpr ButtonOption CLEAR_HASH = handle<OptionType::BUTTON>("Clear Hash");
inline constexpr SpinOption MOVE_OVERHEAD = handle<OptionType::SPIN>("Move Overhead");
inline constexpr CheckOption LIMIT_STRENGTH = handle<OptionType::CHECK>("UCI_LimitStrength");
inline constexpr SpinOption ELO = handle<OptionType::SPIN>("UCI_Elo");
inline constexpr CheckOption CHESS960 = handle<OptionType::CHECK>("UCI_Chess960");
inline constexpr CheckOption MODERN_SEARCH = handle<OptionType::CHECK>("Modern Search");
}  // namespace opt

// The current values: each kept as sent (announced so) and as read.
class Options {
 public:
  Options() = default;
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  ~Options() { release(); }

  // Every option at its default.
  void reset();
  // Frees the texts; until the next reset no option has a value.
  void release();
  // Sends the "option" lines, each with its current value as "default".
  void announce() const;

  // The row whose name equals the argument ignoring case, or -1.
  static int find(const char* name);
  // False for an unknown name; else stores the text as sent.
  bool set(const char* name, const char* value);
  void set(int index, const char* value);

  // A spin held to its announced range.
  int get(SpinOption o) const { return clamp(o.row(), number_[o.index]); }
  // The number as sent (the standard decimal conversion), for a reader that
  // gives values outside the range their own meaning.
  int requested(SpinOption o) const { return number_[o.index]; }
  bool get(CheckOption o) const { return number_[o.index] != 0; }
  const char* get(StringOption o) const { return text_[o.index]; }
  // An unknown word counts as the default's.
  template <typename E>
  E get(ComboOption<E> o) const {
    return static_cast<E>(number_[o.index]);
  }
  // The value as sent.
  const char* text(int index) const { return text_[index]; }
  template <typename H>
  const char* text(H o) const {
    return text_[o.index];
  }

 private:
  static int clamp(const OptionRow& row, int v) {
    return v < row.min ? row.min : v > row.max ? row.max : v;
  }
  std::array<char*, OPTION_COUNT> text_{};
  std::array<int, OPTION_COUNT> number_{};
};

bool string_equal_nocase(const char* a, const char* b);
