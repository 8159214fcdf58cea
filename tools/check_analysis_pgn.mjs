#!/usr/bin/env node
// Reads an annotated PGN from `zemrak analyse` with an independent reader
// (chess.js) and checks that every game loads with every move legal, that
// every move carries an [%eval] comment, and that each variation replays.
//
//   node tools/check_analysis_pgn.mjs ANNOTATED.pgn [PATH/TO/node_modules]
//
// chess.js is looked for in the given folder, then in the match runner's
// (../shared/match beside the project, or /work/match).
import { readFileSync, existsSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const [file, modules] = process.argv.slice(2);
if (!file) {
  console.error("usage: node tools/check_analysis_pgn.mjs ANNOTATED.pgn [node_modules]");
  process.exit(2);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const candidates = [modules, path.join(root, "../shared/match/node_modules"), "/work/match/node_modules"]
  .filter(Boolean)
  .filter((dir) => existsSync(path.join(dir, "chess.js")));
if (candidates.length === 0) {
  console.error("chess.js not found; give its node_modules folder");
  process.exit(2);
}
const { Chess } = createRequire(path.join(candidates[0], "x.js"))("chess.js");

// Games split at their first tag after movetext.
const games = readFileSync(file, "utf8").split(/\n\n(?=\[)/).filter((g) => g.trim());
let faults = 0, moves = 0, variations = 0;
games.forEach((pgn, index) => {
  const fault = (why) => { faults++; console.error(`game ${index + 1}: ${why}`); };
  const chess = new Chess();
  try {
    chess.loadPgn(pgn);
  } catch (e) {
    return fault(`does not load: ${e.message}`);
  }
  const history = chess.history();
  moves += history.length;
  const comments = chess.getComments();
  const withEval = comments.filter((c) => /\[%eval (-?\d+\.\d\d|#-?\d+)\]/.test(c.comment));
  if (withEval.length !== history.length)
    fault(`${history.length} moves, ${withEval.length} with [%eval]`);

  // Each variation from the position before the move it replaces: the
  // position is found by replaying the main line up to the move's number.
  const fenTag = /\[FEN "([^"]+)"\]/.exec(pgn);
  const movetext = pgn.slice(pgn.lastIndexOf("]\n") + 2).replace(/\{[^}]*\}/g, " ");
  for (const match of movetext.matchAll(/\((\d+)(\.{1,3}) ([^)]*)\)/g)) {
    variations++;
    const number = Number(match[1]), black = match[2] === "...";
    const board = new Chess(fenTag ? fenTag[1] : undefined);
    for (const san of history) {
      const turn = board.turn(), at = board.moveNumber();
      if (at === number && (turn === "b") === black) break;
      board.move(san);
    }
    for (const word of match[3].split(/\s+/).filter((w) => w && !/^\d+\./.test(w))) {
      try {
        board.move(word);
      } catch (e) {
        fault(`variation ${match[0]}: ${word} is illegal`);
        break;
      }
    }
  }
});
console.log(`${games.length} games, ${moves} moves, ${variations} variations: ` +
  (faults ? `${faults} faults` : "all legal, every move evaluated"));
process.exit(faults ? 1 : 0);
