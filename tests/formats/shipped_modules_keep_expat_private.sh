#!/usr/bin/env bash
# The modules a host loads carry their own XML parser and keep it to themselves: libexpat is
# linked in (its functions are in the symbol table), but none of its functions is exported and
# the shared libexpat is not needed, so a host with its own copy of the library and the module
# never call into each other's.
#
#   shipped_modules_keep_expat_private.sh MODULE...
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 MODULE..." >&2
    exit 2
fi

status=0
for module in "$@"; do
    # Read whole: grep -q would leave nm writing into a closed pipe.
    symbols="$(nm "$module")"
    if ! grep -qE ' [tT] XML_ParserCreate$' <<<"$symbols"; then
        echo "$module: XML_ParserCreate is not linked in" >&2
        status=1
    fi
    exported="$(nm -D --defined-only "$module" | grep -E ' XML_' || true)"
    if [ -n "$exported" ]; then
        echo "$module exports the parser's functions:" >&2
        head -5 <<<"$exported" >&2
        status=1
    fi
    if readelf -d "$module" | grep -E 'NEEDED.*libexpat' >&2; then
        echo "$module needs the shared libexpat" >&2
        status=1
    fi
done

if [ "$status" -eq 0 ]; then
    echo "libexpat linked in and kept private in: $*"
fi
exit "$status"
