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

const char* __asan_default_options() { return "detect_leaks=1"; }

} // extern "C"
