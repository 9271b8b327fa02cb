# Shared by the tools: the project root, ccache settings and the configure and build steps.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# PAVELOR_JOBS caps the parallel jobs of the build and of ctest (nproc by default), for a
# machine shared by several builds at once.
jobs="${PAVELOR_JOBS:-$(nproc)}"

# A clone in another folder still hits the cache: paths are made relative to the root.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content
# The sanitizer build's tests read a precompiled header. ccache caches its making and the
# compiles that read it only when told that no source uses the time macros and that it need not
# follow #defines through the header (GCC refuses a header made with other definitions).
export CCACHE_SLOPPINESS=pch_defines,time_macros

# configure_build_folder DIR [cmake options...]: configures DIR once (again when the options
# change). Warnings are errors in every build, the developer's as well as CI's: the code is kept
# free of them, a warning stops a local run as it would stop CI, and build/ has one set of
# objects for tools/run, tools/test and CI=true tools/test, so switching between them
# recompiles nothing.
configure_build_folder() {
    local dir="$1"
    shift
    set -- "$@" -DPAVELOR_WERROR=ON
    local stamp="$dir/.pavelor-options"
    local options="$*"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
        cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
        printf '%s' "$options" >"$stamp"
    fi
}

# build_targets DIR [targets...]: builds the targets of DIR (every target without any).
build_targets() {
    local dir="$1"
    shift
    local targets=()
    [ "$#" -eq 0 ] || targets=(--target "$@")
    cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

# configure_and_build DIR [cmake options...]: both steps, every target.
configure_and_build() {
    configure_build_folder "$@"
    build_targets "$1"
}
