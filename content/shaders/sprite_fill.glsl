// The art in one colour, "_Color", up to a share of its height.
#pragma shader Unlit/SpriteFill
#pragma property float _Cutoff 1

vec4 Shade() {
  vec4 art = MainColor();
  return vec4(art.rgb, art.a * step(Uv().y, _Cutoff));
}
