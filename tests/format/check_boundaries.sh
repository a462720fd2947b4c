#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# check_boundaries.sh ROOT
# Checks the include lines of ROOT/src against the project's dependency rules and names every line
# that breaks one:
# - the core (text, store, view, features, cli) includes only the C++ standard library and the core:
#   no toolkit header, no platform header, nothing from ui or app. The operating system's calls live
#   in src/platform, which the store and the companion may include;
# - src/platform includes nothing of the program's own but itself;
# - the appearance (src/appearance) includes nothing of the program (app), the windows or the
#   handlers: the program uses it, never the other way;
# - the settings (src/config) include only themselves, the platform's calls and the view;
# - the windows (src/ui) implement the view without knowing the handlers: nothing under src/ui
#   includes features;
# - text depends on nothing, store on text and platform, view on nothing, features on store, text
#   and view.
set -uo pipefail
root=$1
status=0

complain() {
    echo "$1: $2" >&2
    status=1
}

# Angle-bracket headers the core may use besides the C++ standard library's: compiler intrinsics.
intrinsic='^(emmintrin|immintrin|nmmintrin|smmintrin|tmmintrin|x86intrin)\.h$'

while IFS= read -r -d '' file; do
    rel=${file#"$root"/}
    folder=$(cut -d/ -f2 <<<"$rel")
    while IFS= read -r line; do
        header=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^>"]*\)[>"].*/\1/p' <<<"$line")
        [[ -z $header ]] && continue
        quoted=0
        [[ $line == *'"'* ]] && quoted=1
        case $folder in
        text | store | view | features | cli)
            if ((quoted)); then
                dep=${header%%/*}
                case "$folder:$dep" in
                text:text | store:store | store:text | store:platform | view:view | features:features | \
                    features:store | features:text | features:view | cli:*) ;;
                *) complain "$rel" "the core folder $folder must not include \"$header\"" ;;
                esac
                if [[ $folder == cli && ($dep == ui || $dep == app || $dep == skin) ]]; then
                    complain "$rel" "the companion must not include \"$header\""
                fi
            elif [[ $header =~ ^Q || $header == */* || ($header == *.h && ! $header =~ $intrinsic) ]]; then
                complain "$rel" "the core must not include the toolkit or platform header <$header>"
            fi
            ;;
        platform)
            if ((quoted)) && [[ $header != platform/* ]]; then
                complain "$rel" "the platform's calls must not include \"$header\""
            fi
            ;;
        appearance)
            if ((quoted)) && [[ $header == app/* || $header == ui/* || $header == features/* ]]; then
                complain "$rel" "the appearance must not include \"$header\""
            fi
            ;;
        config)
            if ((quoted)) && [[ $header != config/* && $header != platform/* && $header != view/* ]]; then
                complain "$rel" "the settings must not include \"$header\""
            fi
            ;;
        ui)
            if [[ $header == features/* ]]; then
                complain "$rel" "a window must not include the handlers (\"$header\")"
            fi
            ;;
        esac
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find "$root/src" -type f \( -name '*.cc' -o -name '*.h' -o -name '*.inc' \) -print0 | sort -z)

if ((status == 0)); then
    echo "every include follows the dependency rules"
fi
exit $status
