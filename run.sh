#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/scripts/setup"
# The program and its help document, not the tests.
sorahemi_build "$top" sorahemi help_document
# From its own folder, where the help document help/help.pdf resolves.
cd "$top/build/bin"
exec ./sorahemi
