# Sourced by the bench scripts: bench_build TARGET... configures the release build of the
# benchmarks in $BUILD (from the sources in $ROOT) and builds the targets named, quietly.
bench_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECORDIA_BENCH=ON \
    -DRECORDIA_TESTS=OFF >/dev/null
  ninja -C "$BUILD" "$@" >/dev/null
}
