#!/usr/bin/env bash
# The program as the plain build makes it carries the protections the Debian package has:
# hardening-check says yes to each, or what it says for the system's own dpkg.
# Usage: tests/hardening_test.sh <program> <the build's compile_commands.json>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/require_tools.sh
source "$here/require_tools.sh"
# shellcheck source=tests/hardening.sh
source "$here/hardening.sh"
require_tools hardening-check objdump
judge_hardening "$1" "$(command -v dpkg)" "$2"
