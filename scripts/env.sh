# Sourced by the scripts: where builds go, and how to run with no display or sound card.
SD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SD_JOBS="${SD_JOBS:-$(nproc)}"

sd_headless_env() {
  # One GL path for everyone: SDL's offscreen driver over EGL; no X server, no sound card.
  unset DISPLAY WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=offscreen
  export SDL_AUDIODRIVER=dummy
  export MESA_GL_VERSION_OVERRIDE=3.3
  export LIBGL_ALWAYS_SOFTWARE=1
}

sd_build() {  # sd_build DIR [cmake options...]
  local dir="$1"; shift
  cmake -S "$SD_ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$SD_JOBS"
}
