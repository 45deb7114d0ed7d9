#!/bin/bash
# Quorvis against a bare Qt 6 window of the intro window's size, side by side
# on a private Xvfb: start-up, resident memory, CPU while idle and while
# animating, and the pacing of the animation. Prints a table with the ratios
# and which goals are met.
#
#   bench/comparar.sh [BUILD_DIR]        (build/release unless given)
#
# QUORVIS_BENCH_RONDAS start-ups of each program (15), QUORVIS_BENCH_SEGUNDOS
# seconds of animation measured (60), QUORVIS_BENCH_REPOSO seconds of idle
# measured (10). Screenshots of the states reached go to BUILD_DIR/bench/capturas.
#
# The program is driven as a person would drive it, with xdotool: "Continuar"
# on the intro window, then the scroll bar set to 100 with End and ten times
# Left, then "Iniciar Movimiento".
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
script="$raiz/bench/comparar.sh"

RONDAS=${QUORVIS_BENCH_RONDAS:-15}
SEGUNDOS=${QUORVIS_BENCH_SEGUNDOS:-60}
REPOSO=${QUORVIS_BENCH_REPOSO:-10}
TICS=$(getconf CLK_TCK)

# Client-area points of the controls, in pixels.
CONTINUAR="572 464" # Form2 Command2
BARRA="120 108"     # Form1 HScroll1, on its track
INICIAR="108 424"   # Form1 Command1
TEXT2_RECORTE="121x25+264+136"

PIDS=()

fallar() {
    echo "comparar: $*" >&2
    exit 1
}

# Starts a program in the background on the private display, in the
# environment of every measured program, and remembers its id.
lanzar() {
    env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8 \
        "$@" 2>>"$tmp/programas.log" &
    PIDS+=($!)
    ultimo=$!
}

terminar() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

kib() { awk -v campo="$2:" '$1 == campo { print $2 }' "/proc/$1/status"; }
tics_cpu() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
ahora() { echo "$EPOCHREALTIME"; }

# Percentage of one core: $1 clock ticks over $2 wall-clock seconds.
porcentaje_cpu() { awk -v t="$1" -v s="$2" -v hz="$TICS" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
resta() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }

# The visible top-level window of process $1 other than $2.
esperar_ventana() {
    local intento w
    for intento in $(seq 150); do
        for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
            if [ "$w" != "${2:-}" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    fallar "la ventana del proceso $1 no apareció"
}

clic() { xdotool mousemove --window "$1" $2 click 1; }

# Opens the simulation window from the intro window $2 of process $1, sets the
# coefficient to 1.00 with the keyboard and prints the window's id.
abrir_simulacion() {
    clic "$2" "$CONTINUAR"
    local form1
    form1=$(esperar_ventana "$1" "$2")
    xdotool search --onlyvisible --pid "$1" | grep -qx "$2" && fallar "Form2 sigue visible"
    echo "$form1"
}

fijar_coeficiente_uno() {
    clic "$1" "$BARRA"
    xdotool key End
    local i
    for i in $(seq 10); do xdotool key Left; done
}

# The unending run must be going: Tiempo Total changes between two looks.
comprobar_animacion() {
    import -window "$1" -crop "$TEXT2_RECORTE" +repage "$tmp/text2a.png"
    sleep 0.3
    import -window "$1" -crop "$TEXT2_RECORTE" +repage "$tmp/text2b.png"
    local distintos
    distintos=$(compare -metric AE "$tmp/text2a.png" "$tmp/text2b.png" null: 2>&1 || true)
    [ "${distintos%% *}" != "0" ] || fallar "Tiempo Total no avanza: la corrida no empezó"
}

# Reads the pacing of the unending run through AT-SPI. Runs inside its own
# session bus (dbus-run-session), so that accessibility costs nothing in the
# other measurements.
fase_atspi() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>>"$tmp/programas.log" &
    local lanzador=$!
    PIDS+=($lanzador)
    sleep 0.5
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 \
        "$B/app/quorvis" 2>>"$tmp/programas.log" &
    local q=$!
    PIDS+=($q)
    local form2 form1
    form2=$(esperar_ventana "$q")
    sleep 0.5
    form1=$(abrir_simulacion "$q" "$form2")
    sleep 0.5
    fijar_coeficiente_uno "$form1"
    clic "$form1" "$INICIAR"
    sleep 1
    /usr/bin/python3 "$raiz/bench/ritmo_atspi.py" "$SEGUNDOS"
    terminar "$q"
    terminar "$lanzador"
}

if [ "${1:-}" = "--fase-atspi" ]; then
    B=$2
    tmp=$3
    trap 'for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
    fase_atspi
    exit 0
fi

B=$(cd "${1:-$raiz/build/release}" && pwd)
for programa in app/quorvis bench/ventana_vacia bench/arranque bench/sonda_pasos; do
    [ -x "$B/$programa" ] || fallar "falta $B/$programa: compile primero"
done
for herramienta in Xvfb xdotool import compare dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$herramienta" >/dev/null || fallar "falta $herramienta"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fallar "falta python3-pyatspi"

tmp=$(mktemp -d)
capturas="$B/bench/capturas"
mkdir -p "$capturas"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

limpiar() {
    local p
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${xvfb:-}" ] && terminar "$xvfb"
    rm -rf "$tmp"
}
trap limpiar EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/pantalla" 2>"$tmp/xvfb.log" &
xvfb=$!
for intento in $(seq 100); do
    [ -s "$tmp/pantalla" ] && break
    sleep 0.1
done
[ -s "$tmp/pantalla" ] || fallar "Xvfb no arrancó: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n1 "$tmp/pantalla")"

echo "Measuring on Xvfb $DISPLAY (1280x1024x24): $RONDAS start-ups of each program," \
    "$REPOSO s idle, $SEGUNDOS s of animation at e = 1.00 (about $((SEGUNDOS * 3 + REPOSO * 2 + 20)) s)." >&2

# Start-up: alternating runs, after one unmeasured run of each to warm the caches.
entorno=(env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8)
"${entorno[@]}" "$B/bench/arranque" "$B/app/quorvis" >/dev/null 2>>"$tmp/programas.log"
"${entorno[@]}" "$B/bench/arranque" "$B/bench/ventana_vacia" >/dev/null 2>>"$tmp/programas.log"
: >"$tmp/arranque_q"
: >"$tmp/arranque_v"
for ronda in $(seq "$RONDAS"); do
    "${entorno[@]}" "$B/bench/arranque" "$B/app/quorvis" 2>>"$tmp/programas.log" >>"$tmp/arranque_q"
    "${entorno[@]}" "$B/bench/arranque" "$B/bench/ventana_vacia" 2>>"$tmp/programas.log" >>"$tmp/arranque_v"
done
mediana() {
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
mapa_q=$(mediana "$tmp/arranque_q" mapeada_ms)
mapa_v=$(mediana "$tmp/arranque_v" mapeada_ms)
pinta_q=$(mediana "$tmp/arranque_q" pintada_ms)
pinta_v=$(mediana "$tmp/arranque_v" pintada_ms)

# The bare window: memory once shown, CPU while idle.
lanzar "$B/bench/ventana_vacia"
vacia=$ultimo
esperar_ventana "$vacia" >/dev/null
sleep 1
rss_v=$(kib "$vacia" VmRSS)
t0=$(ahora) c0=$(tics_cpu "$vacia")
sleep "$REPOSO"
cpu_reposo_v=$(porcentaje_cpu $(($(tics_cpu "$vacia") - c0)) "$(resta "$(ahora)" "$t0")")
import -window root "$capturas/vacia.png"
terminar "$vacia"

# Quorvis: the intro window, the simulation window idle, then the unending run.
lanzar "$B/app/quorvis"
q=$ultimo
form2=$(esperar_ventana "$q")
sleep 1
rss_intro=$(kib "$q" VmRSS)
import -window root "$capturas/intro.png"

form1=$(abrir_simulacion "$q" "$form2")
sleep 1
rss_sim=$(kib "$q" VmRSS)
import -window root "$capturas/simulacion.png"
t0=$(ahora) c0=$(tics_cpu "$q")
sleep "$REPOSO"
cpu_reposo_q=$(porcentaje_cpu $(($(tics_cpu "$q") - c0)) "$(resta "$(ahora)" "$t0")")

fijar_coeficiente_uno "$form1"
sleep 0.3
import -window root "$capturas/coeficiente.png"
clic "$form1" "$INICIAR"
# Past the first bounce (2.02 s), when every read-out has been written once.
sleep 5
comprobar_animacion "$form1"
anon0=$(kib "$q" RssAnon) rss0=$(kib "$q" VmRSS)
t0=$(ahora) c0=$(tics_cpu "$q")
sleep "$SEGUNDOS"
cpu_anim=$(porcentaje_cpu $(($(tics_cpu "$q") - c0)) "$(resta "$(ahora)" "$t0")")
anon1=$(kib "$q" RssAnon) rss1=$(kib "$q" VmRSS)
import -window root "$capturas/animacion.png"
comprobar_animacion "$form1"
terminar "$q"

export SEGUNDOS
dbus-run-session -- bash "$script" --fase-atspi "$B" "$tmp" >"$tmp/atspi" 2>>"$tmp/programas.log" ||
    fallar "la lectura por AT-SPI falló: $(tail -n 3 "$tmp/programas.log")"
ritmo_atspi=$(sed -n 's/.*ritmo=\([0-9.]*\).*/\1/p' "$tmp/atspi")

"${entorno[@]}" "$B/bench/sonda_pasos" "$SEGUNDOS" >"$tmp/sonda" 2>>"$tmp/programas.log" ||
    fallar "la sonda de pasos falló: $(tail -n 3 "$tmp/programas.log")"
campo() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$tmp/sonda"; }
ritmo_sonda=$(campo ritmo)
p50=$(campo p50_ms)
p99=$(campo p99_ms)
pmax=$(campo max_ms)
pasos=$(campo pasos)

# The table.
razon() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
cumple() { if awk "BEGIN { exit !($1) }"; then echo yes; else echo NO; fi; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
fila() { printf '%-44s %9s %9s %7s  %-18s %s\n' "$@" | sed 's/ *$//'; }

r_pinta=$(razon "$pinta_q" "$pinta_v")
r_intro=$(razon "$rss_intro" "$rss_v")
r_sim=$(razon "$rss_sim" "$rss_v")
r_anim=$(razon "$rss1" "$rss_v")
crece_anon=$((anon1 - anon0))
crece_rss=$((rss1 - rss0))

echo
echo "Quorvis against a bare Qt window (773 x 537) on Xvfb; $RONDAS alternating start-ups, medians;"
echo "animation at e = 1.00 measured over $SEGUNDOS s, from 5 s after its start."
echo
fila "measure" "quorvis" "bare" "ratio" "goal" "met"
fila "start-up to window mapped, ms" "$mapa_q" "$mapa_v" "$(razon "$mapa_q" "$mapa_v")" "" ""
fila "start-up to window painted, ms" "$pinta_q" "$pinta_v" "$r_pinta" "<= 1.2 x bare" "$(cumple "$r_pinta <= 1.2")"
fila "RSS, intro window shown, MiB" "$(mib "$rss_intro")" "$(mib "$rss_v")" "$r_intro" "<= 1.2 x bare" "$(cumple "$r_intro <= 1.2")"
fila "RSS, simulation window shown, MiB" "$(mib "$rss_sim")" "$(mib "$rss_v")" "$r_sim" "<= 1.2 x bare" "$(cumple "$r_sim <= 1.2")"
fila "RSS, after $((SEGUNDOS + 5)) s of animation, MiB" "$(mib "$rss1")" "$(mib "$rss_v")" "$r_anim" "<= 1.2 x bare" "$(cumple "$r_anim <= 1.2")"
fila "growth during animation, anonymous KiB" "$crece_anon" "" "" "0" "$(cumple "$crece_anon <= 0")"
fila "growth during animation, all resident KiB" "$crece_rss" "" "" "" ""
fila "CPU idle (window shown), % of one core" "$cpu_reposo_q" "$cpu_reposo_v" "" "" ""
fila "CPU animating, % of one core" "$cpu_anim" "" "" "<= 2" "$(cumple "$cpu_anim <= 2")"
fila "pacing, simulated s per wall s (AT-SPI)" "$ritmo_atspi" "" "" "1.00 +- 0.02" "$(cumple "$ritmo_atspi >= 0.98 && $ritmo_atspi <= 1.02")"
fila "pacing, simulated s per wall s (in-process)" "$ritmo_sonda" "" "" "1.00 +- 0.02" "$(cumple "$ritmo_sonda >= 0.98 && $ritmo_sonda <= 1.02")"
fila "step interval p50, ms ($pasos steps)" "$p50" "" "" "" ""
fila "step interval p99, ms" "$p99" "" "" "<= 12" "$(cumple "$p99 <= 12")"
fila "step interval max, ms" "$pmax" "" "" "" ""
echo
echo "Screenshots of the states reached: $capturas"
