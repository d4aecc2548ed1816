#!/usr/bin/env bash
# make_amalgamation.sh <version> <dir>: fetches Debian's source package of
# SQLCipher <version> (Debian's patches applied) into <dir> and writes the
# single-file library <dir>/sqlite3.c with its header
# <dir>/include/sqlcipher/sqlite3.h. Does nothing when they are there.
# Needs apt-get and dpkg-source (dpkg-dev), tclsh (tcl) and the OpenSSL
# headers (libssl-dev).
set -euo pipefail
version=$1
dir=$2
[ -f "$dir/sqlite3.c" ] && [ -f "$dir/include/sqlcipher/sqlite3.h" ] && exit 0

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
work=$(mktemp -d "$dir/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A private apt configuration holding only Debian 12's source index, taken
# from the archive the system's own sources name, so the system's sources
# and package lists are left as they are.
archive=$( (grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}'
            grep -hs '^deb ' /etc/apt/sources.list | awk '$2 !~ /^\[/ {print $2}') |
          grep -v -- '-security' | head -n1 || true)
[ -n "$archive" ] || { echo "no Debian archive named in the apt sources" >&2; exit 1; }
apt="$work/apt"
mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
cat >"$apt/debian.sources" <<SOURCES
Types: deb-src
URIs: $archive
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
options=(-o "Dir::Etc::SourceList=$apt/debian.sources" -o "Dir::Etc::SourceParts=$apt/parts"
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
apt-get "${options[@]}" -qq update
(cd "$work" && apt-get "${options[@]}" -qq source "sqlcipher=$version" >/dev/null)

# The source's own build makes the amalgamation; its configure only has to
# name the crypto provider Debian uses (OpenSSL).
source=$(find "$work" -maxdepth 1 -type d -name 'sqlcipher-*' | head -n1)
(cd "$source" && ./configure --enable-tempstore --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)

mkdir -p "$dir/include/sqlcipher"
cp "$source/sqlite3.h" "$dir/include/sqlcipher/sqlite3.h"
cp "$source/sqlite3.c" "$dir/sqlite3.c.part"
mv "$dir/sqlite3.c.part" "$dir/sqlite3.c"
