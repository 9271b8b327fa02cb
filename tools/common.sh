# Shared by the tools: the project root, ccache settings and the configure-and-build step.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

# A clone in another folder still hits the cache: paths are made relative to the root.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content

# configure_and_build DIR [cmake options...]: configures DIR once (again when the options
# change) and builds it. Under CI (the CI variable set) warnings are errors.
configure_and_build() {
    local dir="$1"
    shift
    if [ -n "${CI:-}" ]; then
        set -- "$@" -DPAVELOR_WERROR=ON
    else
        set -- "$@" -DPAVELOR_WERROR=OFF
    fi
    local stamp="$dir/.pavelor-options"
    local options="$*"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
        cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
        printf '%s' "$options" >"$stamp"
    fi
    cmake --build "$dir" -j "$jobs"
}
