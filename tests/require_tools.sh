# shellcheck shell=bash
# Sourced by the tests that drive programs from outside the build.
# require_tools <command>...: where one is missing, the test reports itself skipped
# (exit 77, the tests' SKIP_RETURN_CODE); under CI, which installs them all, it fails.
require_tools() {
    local missing=() tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ -n "${CI:-}" ]; then
        echo "FAIL: not installed: ${missing[*]} (tools/install-deps.sh installs them)"
        exit 1
    fi
    echo "SKIPPED: not installed: ${missing[*]} (tools/install-deps.sh installs them)"
    exit 77
}
