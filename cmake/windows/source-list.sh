#!/bin/sh
# Writes into the folder $1 an apt source list of Debian's source packages, made from this
# machine's own apt sources: every entry of the release the machine runs (its suites start with
# the release's code name) turned from "deb" into "deb-src". Other archives are left out.
set -eu
out=${1:?usage: source-list.sh FOLDER}
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?no release code name in /etc/os-release}")
mkdir -p "$out"
: >"$out/debian-src.sources"
: >"$out/debian-src.list"
# deb822 files: one entry per paragraph.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk -v cn="$codename" '
        function ours(s) { return s == cn || index(s, cn "-") == 1 || index(s, cn "/") == 1 }
        function flush() {
            if (keep && deb) printf "%s\n", entry
            entry = ""; keep = 0; deb = 0
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1; entry = entry "Types: deb-src\n"; next }
        /^Suites:/ { keep = 1; for (i = 2; i <= NF; i++) if (!ours($i)) keep = 0 }
        /^Enabled:[ \t]*no/ { deb = 0 }
        { entry = entry $0 "\n" }
        END { flush() }' "$f" >>"$out/debian-src.sources"
done
# One-line files: "deb [options] URI suite components".
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    awk -v cn="$codename" '
        function ours(s) { return s == cn || index(s, cn "-") == 1 || index(s, cn "/") == 1 }
        $1 != "deb" { next }
        {
            i = 2
            if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
            if (!ours($(i + 1))) next
            sub(/^deb/, "deb-src"); print
        }' "$f" >>"$out/debian-src.list"
done
if [ ! -s "$out/debian-src.sources" ] && [ ! -s "$out/debian-src.list" ]; then
    echo "source-list.sh: no Debian $codename entry in /etc/apt" >&2
    exit 1
fi
