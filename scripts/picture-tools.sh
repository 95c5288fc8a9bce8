# Shared set-up of the picture generators, sourced first: finds ImageMagick and the Noto CJK
# fonts (CONVERT, FONT_BOLD, FONT_REGULAR, FONT_SERIF override them), makes the scratch folder
# $tmp, removed on exit, and sets $png_out, the options that make PNG bytes repeatable.
convert=${CONVERT:-convert}
font_bold=${FONT_BOLD:-/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc}
font_regular=${FONT_REGULAR:-/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc}
font_serif=${FONT_SERIF:-/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc}

command -v "$convert" >/dev/null ||
    { echo "$(basename "$0"): ImageMagick ($convert) is missing" >&2; exit 1; }
for font in "$font_bold" "$font_regular" "$font_serif"; do
    [ -f "$font" ] ||
        { echo "$(basename "$0"): font $font is missing (fonts-noto-cjk)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# No dates, no text chunks: the same script gives the same bytes.
png_out=(-strip -depth 8 -define png:exclude-chunks=date,time -define png:compression-level=9)
