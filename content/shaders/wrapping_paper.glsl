// Prints a coloured paper with a pattern and stripes on pale art, whose outline and shade show through.
#pragma shader Town/WrappingPaper
#pragma property color _Paper 1 1 1 1
#pragma property texture _Pattern black
#pragma property vector _Repeats 3 3 0 0
#pragma property range _Print 1 0 1
#pragma property int _Stripes 0
#pragma property float _Slant 1

const float kStripeLightness = 0.35;

vec4 Shade() {
  vec4 art = MainColor();
  float wave = sin((Uv().x + Uv().y * _Slant) * float(_Stripes) * 6.2832);
  vec3 paper = mix(_Paper.rgb, vec3(1.0), kStripeLightness * smoothstep(0.0, 0.3, wave));
  vec4 pattern = _Pattern(Uv() * _Repeats.xy + _Repeats.zw) * _Print;
  paper = paper * (1.0 - pattern.a) + pattern.rgb;
  float isPaper = smoothstep(0.4, 0.7, art.g);
  return vec4(art.rgb * mix(vec3(1.0), paper, isPaper), art.a);
}
