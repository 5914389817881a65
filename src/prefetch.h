// DIRECTED_CYCLES_PREFETCH(address): asks the processor to start loading the
// cache line at address. Only a hint: where the compiler has no such builtin
// it does nothing, and the program behaves the same either way.
#ifndef DIRECTED_CYCLES_PREFETCH_H
#define DIRECTED_CYCLES_PREFETCH_H

#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define DIRECTED_CYCLES_PREFETCH(address) __builtin_prefetch(address)
#endif
#elif defined(__GNUC__)
#define DIRECTED_CYCLES_PREFETCH(address) __builtin_prefetch(address)
#endif

#ifndef DIRECTED_CYCLES_PREFETCH
#define DIRECTED_CYCLES_PREFETCH(address) static_cast<void>(address)
#endif

#endif
