// The subcommands of the console program; each returns the process exit code.
#pragma once

int cmd_engine(int argc, char** argv);  // no arguments: the UCI engine
int cmd_perft(int argc, char** argv);
int cmd_eval(int argc, char** argv);
int cmd_bench(int argc, char** argv);
int cmd_book(int argc, char** argv);
int cmd_analyse(int argc, char** argv);
int cmd_epd(int argc, char** argv);
