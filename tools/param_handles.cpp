#include "tools/param_handles.h"

#include <cstdio>

namespace {

constexpr const char* KIND_NAMES[EVAL_KINDS] = {"pawn", "knight", "bishop",
                                                "rook", "queen",  "king"};
constexpr const char* STAGE_NAMES[2] = {"op", "eg"};

void add_pair(std::vector<ParamHandle>& out, const std::string& name, ScorePair& pair) {
  out.push_back({name + ".op", {&pair.op}});
  out.push_back({name + ".eg", {&pair.eg}});
}

void add_one(std::vector<ParamHandle>& out, const std::string& name, int& field) {
  out.push_back({name, {&field}});
}

// Files in mirrored pairs (a and h, ...) and ranks, for each kind and stage:
// the table's shape with a twelfth of its entries as unknowns.
void add_pst(std::vector<ParamHandle>& out, EvalParams& p) {
  for (int kind = 0; kind < EVAL_KINDS; ++kind)
    for (int stage = 0; stage < 2; ++stage) {
      const std::string base = std::string("pst.") + KIND_NAMES[kind] + "." + STAGE_NAMES[stage];
      // Pawns stand on ranks 2 to 7 only.
      const int first = kind == 0 ? 1 : 0, last = kind == 0 ? 6 : 7;
      for (int f = 0; f < 4; ++f) {
        ParamHandle h{base + ".file" + char('a' + f) + char('h' - f), {}};
        for (int r = first; r <= last; ++r) {
          h.fields.push_back(&p.pst[kind][f + 8 * r][stage]);
          h.fields.push_back(&p.pst[kind][7 - f + 8 * r][stage]);
        }
        out.push_back(h);
      }
      for (int r = first; r <= last; ++r) {
        ParamHandle h{base + ".rank" + char('1' + r), {}};
        for (int f = 0; f < 8; ++f) h.fields.push_back(&p.pst[kind][f + 8 * r][stage]);
        out.push_back(h);
      }
    }
}

void print_pair(FILE* f, const char* name, const ScorePair& v) {
  std::fprintf(f, "  p.%s = {%d, %d};\n", name, v.op, v.eg);
}

void print_array(FILE* f, const char* name, const int* v, int n) {
  std::fprintf(f, "  {\n    constexpr int v[%d] = {", n);
  for (int i = 0; i < n; ++i) std::fprintf(f, "%s%d", i ? ", " : "", v[i]);
  std::fprintf(f, "};\n    for (int i = 0; i < %d; ++i) p.%s[i] = v[i];\n  }\n", n, name);
}

}  // namespace

void handle_add(ParamHandle& handle, int delta) {
  for (int* field : handle.fields) *field += delta;
}

std::vector<ParamHandle> tunable_handles(EvalParams& p) {
  std::vector<ParamHandle> out;
  for (int kind = 0; kind < 5; ++kind)
    add_pair(out, std::string("material.") + KIND_NAMES[kind], p.material[kind]);
  add_pair(out, "bishop_pair", p.bishop_pair);
  add_pst(out, p);
  add_pair(out, "doubled", p.doubled);
  add_pair(out, "isolated", p.isolated);
  add_pair(out, "isolated_open", p.isolated_open);
  add_pair(out, "backward", p.backward);
  add_pair(out, "backward_open", p.backward_open);
  add_pair(out, "candidate_min", p.candidate_min);
  add_pair(out, "candidate_span", p.candidate_span);
  for (int i = 0; i < 4; ++i)
    add_pair(out, std::string("mobility.") + KIND_NAMES[i + 1], p.mobility[i]);
  add_pair(out, "rook_own_pawn_file", p.rook_own_pawn_file);
  add_pair(out, "rook_open_file", p.rook_open_file);
  add_one(out, "rook_near_king_file", p.rook_near_king_file);
  add_pair(out, "rook_seventh", p.rook_seventh);
  add_pair(out, "queen_seventh", p.queen_seventh);
  add_one(out, "king_attack_scale", p.king_attack_scale);
  add_one(out, "perfect_cover_penalty", p.perfect_cover_penalty);
  // Row 4 (the king's own first rank) never holds a pawn.
  for (int i = 1; i < 8; ++i)
    add_one(out, "shelter_cover." + std::to_string(i + 4), p.shelter_cover[i]);
  for (int i = 3; i < 6; ++i)
    add_one(out, "shelter_storm." + std::to_string(i + 4), p.shelter_storm[i]);
  add_one(out, "passed_opening_min", p.passed_opening_min);
  add_one(out, "passed_opening_span", p.passed_opening_span);
  add_one(out, "passed_endgame_min", p.passed_endgame_min);
  add_one(out, "passed_span_normal", p.passed_span_normal);
  add_one(out, "passed_span_free", p.passed_span_free);
  add_one(out, "passed_span_unstoppable", p.passed_span_unstoppable);
  add_one(out, "passed_enemy_king_step", p.passed_enemy_king_step);
  add_one(out, "passed_own_king_step", p.passed_own_king_step);
  add_one(out, "trapped_bishop_deep", p.trapped_bishop_deep);
  add_one(out, "trapped_bishop_shallow", p.trapped_bishop_shallow);
  add_one(out, "blocked_bishop", p.blocked_bishop);
  add_one(out, "blocked_rook", p.blocked_rook);
  return out;
}

bool write_params_header(const char* path, const EvalParams& p, double k, double error,
                         std::size_t positions) {
  FILE* f = std::fopen(path, "w");
  if (!f) return false;
  std::fprintf(f,
               "// The evaluation's numbers fitted to game results for the modern search,\n"
               "// written by zemrak-tune fit (docs/tuning.md tells how this set was made):\n"
               "// %zu positions, K %.4f, mean squared error %.6f.\n"
               "#pragma once\n\n#include \"eval/params.h\"\n\n"
               "inline constexpr EvalParams EVAL_PARAMS_TUNED = [] {\n"
               "  EvalParams p = EVAL_PARAMS_DESCRIBED;\n",
               positions, k, error);
  const char* material[5] = {"material[0]", "material[1]", "material[2]", "material[3]",
                             "material[4]"};
  for (int i = 0; i < 5; ++i) print_pair(f, material[i], p.material[i]);
  print_pair(f, "bishop_pair", p.bishop_pair);
  std::fprintf(f, "  p.pst_from_board = false;\n  constexpr int PST[%d][64][2] = {\n", EVAL_KINDS);
  for (int kind = 0; kind < EVAL_KINDS; ++kind) {
    std::fprintf(f, "      // %s\n      {\n", KIND_NAMES[kind]);
    for (int r = 0; r < 8; ++r) {
      std::fprintf(f, "       ");
      for (int s = 8 * r; s < 8 * r + 8; ++s)
        std::fprintf(f, " {%d, %d},", p.pst[kind][s][0], p.pst[kind][s][1]);
      std::fprintf(f, "\n");
    }
    std::fprintf(f, "      },\n");
  }
  std::fprintf(f,
               "  };\n  for (int k = 0; k < %d; ++k)\n    for (int s = 0; s < 64; ++s)\n"
               "      for (int t = 0; t < 2; ++t) p.pst[k][s][t] = PST[k][s][t];\n",
               EVAL_KINDS);
  print_pair(f, "doubled", p.doubled);
  print_pair(f, "isolated", p.isolated);
  print_pair(f, "isolated_open", p.isolated_open);
  print_pair(f, "backward", p.backward);
  print_pair(f, "backward_open", p.backward_open);
  print_pair(f, "candidate_min", p.candidate_min);
  print_pair(f, "candidate_span", p.candidate_span);
  print_array(f, "mobility_start", p.mobility_start, 4);
  const char* mobility[4] = {"mobility[0]", "mobility[1]", "mobility[2]", "mobility[3]"};
  for (int i = 0; i < 4; ++i) print_pair(f, mobility[i], p.mobility[i]);
  print_pair(f, "rook_own_pawn_file", p.rook_own_pawn_file);
  print_pair(f, "rook_open_file", p.rook_open_file);
  std::fprintf(f, "  p.rook_near_king_file = %d;\n", p.rook_near_king_file);
  print_pair(f, "rook_seventh", p.rook_seventh);
  print_pair(f, "queen_seventh", p.queen_seventh);
  std::fprintf(f, "  p.king_attack_scale = %d;\n", p.king_attack_scale);
  print_array(f, "king_attack_weight", p.king_attack_weight, 16);
  std::fprintf(f, "  p.perfect_cover_penalty = %d;\n", p.perfect_cover_penalty);
  print_array(f, "shelter_cover", p.shelter_cover, 8);
  print_array(f, "shelter_storm", p.shelter_storm, 8);
  const struct {
    const char* name;
    int value;
  } scalars[] = {{"passed_opening_min", p.passed_opening_min},
                 {"passed_opening_span", p.passed_opening_span},
                 {"passed_endgame_min", p.passed_endgame_min},
                 {"passed_span_normal", p.passed_span_normal},
                 {"passed_span_free", p.passed_span_free},
                 {"passed_span_unstoppable", p.passed_span_unstoppable},
                 {"passed_enemy_king_step", p.passed_enemy_king_step},
                 {"passed_own_king_step", p.passed_own_king_step},
                 {"trapped_bishop_deep", p.trapped_bishop_deep},
                 {"trapped_bishop_shallow", p.trapped_bishop_shallow},
                 {"blocked_bishop", p.blocked_bishop},
                 {"blocked_rook", p.blocked_rook}};
  for (const auto& s : scalars) std::fprintf(f, "  p.%s = %d;\n", s.name, s.value);
  std::fprintf(f, "  return eval_params_derived(p);\n}();\n");
  return std::fclose(f) == 0;
}
