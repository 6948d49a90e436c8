// The shared drag table's fingerprint of what the page's picture canvas shows: FNV-1a over each
// pixel's blue, green and red (the byte order of the core's words), as
// tests/shared/picturefingerprint.h computes it of the desktop's picture. Runs in the page:
// hand the function itself to a driver's evaluate.
export function pictureFingerprint() {
  const c = document.getElementById("picture");
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 2166136261;
  for (let i = 0; i < d.length; i += 4)
    for (const byte of [d[i + 2], d[i + 1], d[i]]) h = Math.imul(h ^ byte, 16777619) >>> 0;
  return h.toString(16).padStart(8, "0");
}
