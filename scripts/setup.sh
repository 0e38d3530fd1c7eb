# Shared by ./play and ./check: installs what is missing and configures a preset. Source it from the repository's root.

wanted_packages() {
    grep -hvE '^(#|$)' "$@"
}

# install_packages LIST...
install_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        command -v clang++-19 >/dev/null && command -v cmake >/dev/null && command -v ninja >/dev/null && return
        echo "Quillby installs its packages only on Debian. Install your system's equivalents of:" >&2
        wanted_packages "$@" | sed 's/^/    /' >&2
        exit 1
    fi

    local missing
    missing=$(comm -23 <(wanted_packages "$@" | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0

    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    echo "Installing:" $missing >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >&2
    ln -sf "build/$preset/compile_commands.json" compile_commands.json
    ninja -C "build/$preset" "$@" >&2
}
