// The one line a program writes on standard error when its input or output
// fails, in the form of the GNU tools: "PROGRAM: read error: REASON".
#ifndef DIRECTED_CYCLES_STREAM_ERROR_H
#define DIRECTED_CYCLES_STREAM_ERROR_H

// Writes "program: what: reason" for the error number error, or
// "program: what" where error is 0 and so names no reason; returns 1, the
// exit status of such a failure.
int reportStreamError(const char* program, const char* what, int error);

// Whether reading standard input has failed. With the standard streams
// synchronised with C stdio, a read error leaves std::cin at its end just
// as the end of input does; only stdio tells the two apart.
bool standardInputFailed();

#endif
