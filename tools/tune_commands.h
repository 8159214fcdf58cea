// The two commands of zemrak-tune; each returns the process exit code.
#pragma once

int cmd_selfplay(int argc, char** argv);
int cmd_fit(int argc, char** argv);
