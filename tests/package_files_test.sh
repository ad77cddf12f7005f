#!/usr/bin/env bash
# The package's own files: man pages that man reads without a warning and that
# name every option trelvik-calc takes, a completion for each program that
# completes, the design file type the desktop entry opens, and a desktop entry
# and metainfo that validate.
#   package_files_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for page in trelvik trelvik-calc; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$build/package/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

calc=$build/cli/trelvik-calc
for command in curve dip check open; do
    for option in $("$calc" "$command" --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
        grep -q -- "${option//-/\\\\-}" "$build/package/trelvik-calc.1" || fail "trelvik-calc.1 does not name $command $option"
    done
done

completion=$source/res/completion/trelvik-calc
[ "$(head -c 2 "$completion")" != "#!" ] || fail "the completion has a shebang"
# shellcheck disable=SC1090,SC1091
result=$(PATH="$build/cli:$PATH" bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    complete_line() {
        COMP_LINE=$1; COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<< "$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=(); _trelvik_calc; echo "${COMPREPLY[*]}"
    }
    complete_line "trelvik-calc "
    complete_line "trelvik-calc dip --mode "
    complete_line "trelvik-calc check --vehicle-c"
    complete_line "trelvik-calc curve --units "
    complete_line "trelvik-calc open x.trelvik --page "
    complete_line "trelvik-calc curve --design-vehicle Ex"' _ "$completion")
expected=$'curve dip check open vehicles help --help --version\nvd1 vd2 existing ideal\n--vehicle-clearance\nus metric\ncurve dip plan profile\nExample\\ stinger-type\\ log\\ truck'
[ "$result" = "$expected" ] || fail "completion gave: $result"

# Every command trelvik-calc's help lists, and each command's options as its
# help lists them; after an option that takes a value, no option is offered.
commands=$("$calc" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\) .*/\1/p')
[ -n "$commands" ] || fail "trelvik-calc --help lists no commands"
lines=("trelvik-calc " "trelvik-calc help ")
for command in $commands; do
    lines+=("trelvik-calc $command --")
    for option in $("$calc" "$command" --help | grep -o -- '--[a-z0-9-]* <' | tr -d ' <' | sort -u); do
        lines+=("trelvik-calc $command $option ")
    done
done
# shellcheck disable=SC1090,SC1091
mapfile -t offered < <(PATH="$build/cli:$PATH" bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    shift
    for line in "$@"; do
        COMP_LINE=$line; COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<< "$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=(); _trelvik_calc; echo "${COMPREPLY[*]}"
    done' _ "$completion" "${lines[@]}")
words() { tr ' ' '\n' | grep -v '^$' | sort -u; }
for i in "${!lines[@]}"; do
    line=${lines[i]} got=${offered[i]-}
    case $line in
    "trelvik-calc " | "trelvik-calc help ")
        missing=$(comm -23 <(echo "$commands" | words) <(echo "$got" | words))
        [ -z "$missing" ] || fail "'$line' does not complete: $missing"
        ;;
    *" --")
        command=${line#trelvik-calc }
        command=${command% --}
        help=$("$calc" "$command" --help | grep -o -- '--[a-z0-9-]*' | words)
        [ "$(echo "$got" | words)" = "$help" ] || fail "'$line' completes '$got', not the help's options"
        ;;
    *)
        [[ " $got" != *" --"* ]] || fail "'$line' offers options for the option's value: $got"
        ;;
    esac
done

# trelvik's own: the options its help lists, then one design file (a
# *.trelvik file, or a folder to find one in), then nothing more.
completion=$source/res/completion/trelvik
[ "$(head -c 2 "$completion")" != "#!" ] || fail "trelvik's completion has a shebang"
files=$(mktemp -d)
mkdir "$files/roads" "$files/roads/old"
touch "$files/fr12.trelvik" "$files/fr12.csv" "$files/roads/spur.trelvik" "$files/roads/spur.pdf"
# shellcheck disable=SC1090,SC1091
result=$(cd "$files" && bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    complete_line() {
        COMP_LINE=$1; COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<< "$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=(); _trelvik; printf "%s\n" "${COMPREPLY[*]}" | tr " " "\n" | sort | tr "\n" " "; echo
    }
    complete_line "trelvik --"
    complete_line "trelvik "
    complete_line "trelvik roads/"
    complete_line "trelvik -style fusion "
    complete_line "trelvik fr12.trelvik "
    complete_line "trelvik --version "
    complete_line "trelvik -platform "' _ "$completion")
rm -rf "$files"
expected=$'--help --version \nfr12.trelvik roads \nroads/old roads/spur.trelvik \nfr12.trelvik roads \n \n \n '
[ "$result" = "$expected" ] || fail "trelvik's completion gave: $result"
help=$("$build/trelvik" --help | grep -o -- '--[a-z0-9-]*' | sort -u | tr '\n' ' ')
[ "$help" = "$(head -n 1 <<< "$result")" ] || fail "trelvik's completion offers '$(head -n 1 <<< "$result")', its help '$help'"

# The desktop entry opens a design file of the type the package gives it:
# the extension the Save dialog adds, and a design file by its content too.
desktop=$source/res/org.trelvik.trelvik.desktop
grep -qx 'Exec=trelvik %f' "$desktop" || fail "the desktop entry does not pass the file"
grep -qx 'MimeType=application/x-trelvik-design;' "$desktop" || fail "the desktop entry names no design file type"
suffix=$(sed -n 's/.*kDesignFileSuffix = "\(.*\)";/\1/p' "$source/core/design/design_file.h")
if command -v update-mime-database >/dev/null; then
    mime=$(mktemp -d)
    trap 'rm -rf "$mime"' EXIT
    mkdir -p "$mime/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$mime/mime/packages/"
    cp "$source/package/trelvik-mime.xml" "$mime/mime/packages/trelvik.xml"
    update-mime-database "$mime/mime" 2>/dev/null || fail "update-mime-database refused the design file type"
    grep -qxF "application/x-trelvik-design:*$suffix" <(cut -d: -f2- "$mime/mime/globs2") ||
        fail "the design file type does not match *$suffix"
    if command -v gio >/dev/null; then
        "$build/cli/trelvik-calc" dip --mode ideal --design-grade 7.3 --chord-length 5 --save "$mime/design" >/dev/null
        type=$(XDG_DATA_HOME="$mime/none" XDG_DATA_DIRS="$mime" gio info -a standard::content-type "$mime/design" |
            sed -n 's/.*content-type: //p')
        [ "$type" = application/x-trelvik-design ] || fail "a design file without its extension is $type"
    fi
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$source/res/org.trelvik.trelvik.desktop" || fail "the desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$build/res/org.trelvik.trelvik.metainfo.xml" || fail "the metainfo"
fi
exit $failed
