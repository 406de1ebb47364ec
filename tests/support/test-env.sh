# Environment of every test run: a UTF-8 locale, no accessibility bus, no sound-card probing,
# and sanitizers that stop at the first fault.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export NO_AT_BRIDGE=1 GDK_BACKEND=x11
export GST_PLUGIN_FEATURE_RANK=pulsesink:NONE,jackaudiosink:NONE,oss4sink:NONE,osssink:NONE,openalsink:NONE,alsasink:NONE
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=${SY_ASAN_OPTIONS:-detect_leaks=1}
