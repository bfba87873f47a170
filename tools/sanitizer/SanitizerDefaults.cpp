// Default sanitizer settings built into every program and test binary of a sanitizer build, so
// they hold however the binary is started (ctest, a shell, a test that runs the program).

extern "C" {

// Leaks that live inside the system's GL, EGL, Mesa and SDL libraries, not in our code.
const char* __lsan_default_suppressions() {
    return
        "leak:libEGL\n"
        "leak:libEGL_mesa\n"
        "leak:libGLX\n"
        "leak:libGLESv2\n"
        "leak:libgallium\n"
        "leak:swrast_dri\n"
        "leak:kms_swrast_dri\n"
        "leak:libLLVM\n"
        "leak:libdrm\n"
        "leak:libglapi\n"
        "leak:libSDL2\n"
        "leak:libdbus\n"
        "leak:libX11\n"
        "leak:libfontconfig\n";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// intercept_tls_get_addr=0: the leak check keeps its own record of each thread's dynamically
// allocated thread-local blocks, and gcc 12's runtime guesses a block's bounds from a header it
// expects in front of it whenever the block starts 16 bytes past a 4 KiB boundary. The GL driver's
// compiler library (libLLVM, dlopen'ed with the driver, so its thread-local data is such a block,
// which the C library simply takes from the heap) lands there about one run in 256; the guessed
// bounds are garbage and the leak check dies at exit ("LeakSanitizer has encountered a fatal error",
// exit status 1). No start-up order avoids it: the thread-local data of any dlopen'ed library is
// dynamic. Without the record nothing is lost: those blocks are ordinary heap blocks, reached from
// the thread's own table of them, which the leak check finds in the static thread-local area.
const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }

} // extern "C"
