// The frame meter of the p5.js pages, the same as the rings sketches' own:
// counting starts once the mouse has reached the canvas, then `warmup`
// frames untimed and `frames` timed (both from the page's query string);
// the result is left in window.benchResult for the driver to read.
const benchQuery = new URLSearchParams(location.search);
const benchMeter = {
  warmup: Number(benchQuery.get('warmup') || 60),
  frames: Number(benchQuery.get('frames') || 600),
  seen: -1,
  start: 0,
  frame(mx, my) {
    if (this.seen < 0) {
      if (mx === 0 && my === 0) return;
      this.seen = 0;
    }
    if (this.seen === this.warmup) this.start = performance.now();
    if (this.seen === this.warmup + this.frames) {
      const s = (performance.now() - this.start) / 1000;
      window.benchResult = { fps: this.frames / s, frames: this.frames, seconds: s };
      noLoop();
    }
    this.seen++;
  },
};
