// Up to three drinks in layers with what floats on them, inside the shape of the art, kept level as the glass tilts.
#pragma shader ZiboGame/LiquidContainer
#pragma property color _Color1 0 0 0 0
#pragma property color _Color2 0 0 0 0
#pragma property color _Color3 0 0 0 0
#pragma property color _ColorFloaters 1 1 1 1
#pragma property float _Fill1 0
#pragma property float _Fill2 0
#pragma property float _FillFloaters 0
#pragma property float _Rot 0
#pragma property texture _OverlayTex black

// Shares of the art's height.
const float kBlend = 0.05;        // where two layers meet
const float kShine = 0.035;       // the bright rim of the surface
const float kFloaterDepth = 0.3;  // how deep a full load of floaters reaches
const vec2 kFloaterRepeats = vec2(2.0, 3.0);

vec4 Shade() {
  vec4 art = MainColor();
  vec2 fromCenter = Uv() - vec2(0.5);
  // Height along the world's up, which a tilted glass sees turned by _Rot.
  float height = dot(fromCenter, vec2(sin(_Rot), cos(_Rot))) + 0.5;
  if (height > _Fill2) return vec4(0.0);

  vec4 drink = height < _Fill1 ? mix(_Color1, _Color2, smoothstep(_Fill1 - kBlend, _Fill1, height))
                               : mix(_Color2, _Color3, smoothstep(_Fill1, _Fill1 + kBlend, height));
  float shine = smoothstep(_Fill2 - kShine, _Fill2, height) * 0.35;
  drink.rgb = mix(drink.rgb, vec3(1.0), shine);

  float floaterTop = max(_Fill2, _FillFloaters * kFloaterDepth);
  float floaterBottom = floaterTop - _FillFloaters * kFloaterDepth;
  vec4 floater = _OverlayTex(Uv() * kFloaterRepeats) * _ColorFloaters;
  float floats = floater.a * step(floaterBottom, height) * step(0.001, _FillFloaters);
  drink = mix(drink, vec4(floater.rgb, max(drink.a, floater.a)), floats);
  return vec4(drink.rgb, drink.a * art.a);
}
