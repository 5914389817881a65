// How many of the generated sessions the model's tests run: under the
// sanitizers, where every run is slow, a share of them (the first of each
// seed's), GENERATED_SHARE set by the build: the same paths, checked for
// faults and leaks; every other build runs them all.
#ifndef DIRECTED_CYCLES_TESTS_CHECK_GENERATED_SHARE_H
#define DIRECTED_CYCLES_TESTS_CHECK_GENERATED_SHARE_H

#ifndef GENERATED_SHARE
#define GENERATED_SHARE 1
#endif

constexpr int generatedShare = GENERATED_SHARE;

#endif
