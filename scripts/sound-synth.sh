# Shared SoX helpers of the sound generators, sourced first: checks for SoX and makes the
# scratch folder $tmp, removed on exit. Each call runs SoX in its repeatable mode, so the same
# script gives the same files.
command -v sox >/dev/null || { echo "$(basename "$0"): SoX is missing (Debian package sox)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=22050
sx() { sox -R -q "$@"; }
ogg() { sx "$1" -C 3 "$2"; }  # encodes a finished track

# A voice of a melody: "note:beats" words at $1 beats a minute, with instrument $2 (pluck, sine,
# triangle), into $3. A note "r" rests.
voice() {
    local tempo=$1 instrument=$2 out=$3 i=0 note beats seconds parts=()
    shift 3
    for word in "$@"; do
        note=${word%%:*} beats=${word##*:}
        seconds=$(awk -v b="$beats" -v t="$tempo" 'BEGIN { printf "%.4f", b * 60 / t }')
        if [ "$note" = r ]; then
            sx -n -r $rate -c 1 "$tmp/n$i.wav" trim 0 "$seconds"
        else
            sx -n -r $rate -c 1 "$tmp/n$i.wav" synth "$seconds" "$instrument" "$note" \
                fade q 0.01 "$seconds" "$(awk -v s="$seconds" 'BEGIN { printf "%.4f", s * 0.6 }')"
        fi
        parts+=("$tmp/n$i.wav")
        i=$((i + 1))
    done
    sx "${parts[@]}" "$out"
    rm -f "${parts[@]}"
}

# A held chord pad: $1 seconds, $2 output, then the notes.
pad() {
    local seconds=$1 out=$2
    shift 2
    local synths=()
    for note in "$@"; do synths+=(sine "$note"); done
    sx -n -r $rate -c 1 "$out" synth "$seconds" "${synths[@]}" tremolo 0.3 20 fade q 0.4 "$seconds" 0.6 gain -n -18
}

# Mixes the given voices (already the same length or shorter) into a loop $1 with reverb.
mixdown() {
    local out=$1
    shift
    sx -m "$@" "$tmp/mix.wav" reverb 40 50 60 gain -n -3
    ogg "$tmp/mix.wav" "$out"
}

# Four-bar progressions as pads, 2 s a chord at 120 beats a minute (four beats a chord).
progression() {  # $1 output, then chords as "n1,n2,n3"
    local out=$1 i=0 parts=()
    shift
    for chord in "$@"; do
        IFS=, read -r -a notes <<<"$chord"
        pad 2 "$tmp/c$i.wav" "${notes[@]}"
        parts+=("$tmp/c$i.wav")
        i=$((i + 1))
    done
    sx "${parts[@]}" "$out"
}

